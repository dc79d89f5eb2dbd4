// Calls through a hook: a pointer to a routine of a layer above, which a
// lower layer reaches through a table that the upper layer fills.
#pragma once

#include <type_traits>

// Calls hook with args when it is set; else does nothing and gives a zero
// value of the hook's result.
template <typename R, typename... Params, typename... Args>
R CallHook(R (*hook)(Params...), Args&&... args) {
  if (hook) return hook(static_cast<Args&&>(args)...);
  if constexpr (!std::is_void_v<R>) return R{};
}
