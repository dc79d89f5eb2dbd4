/*
 * Gives three masked edit classes their separators, one fresh read per class-wide static; calling
 * again overwrites all three.
 */
#include "maskedit/charactermaskededit.h"
#include "maskedit/fieldmaskededit.h"
#include "maskedit/maskpos.h"
#include "maskedit/numbermaskededit.h"

void LoadLocaleSeparators() {
  ZkCharacterMaskedEdit::s_localeSeparators = LocaleSeparators::Read();
  ZkFieldMaskedEdit::s_localeSeparators = LocaleSeparators::Read();
  ZkNumberMaskedEdit::s_localeSeparators = LocaleSeparators::Read();
}
