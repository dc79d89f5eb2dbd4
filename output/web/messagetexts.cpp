// The texts of the five message tables of the web result pages, English
// and French (Latin-1).  Row i of a table is the message that counter i
// of its counter table switches on; the last row of each table is its
// end row.  The texts are written in the message language of the web
// text writer: "~p"/"~P" the product name, "~yt"/"~yp" the tax year and
// the year before, "~e0'query'" ... "~ef"/"~ev"/"~er"/"~eg" an edit link
// into the web interview, "~w0'address'" ... "~ww"/"~wf"/"~wq" a link to an
// outside page, "%s" and "%i" the row's argument.
#include "output/web/messagetables.h"

// Blocking input errors. A row's position is its meaning: counter i lists row i, so add new rows
// just before the end row and raise kDmeRows, the counter array and the offsets asserted in
// messagetables.cpp (now 65 * 4 = 260 bytes) together. With one row too few, "DME_E" lands at
// index 63, index 64 is a null row, and CheckMessageTableEnds logs "Sentinel error DME"; swapped
// rows go unnoticed. Literals are split after some accents because a hex escape takes every hex
// digit that follows: "pr\xE9" "cis" written in one piece would read \xE9c as a single escape.
const MessageRow DME[kDmeRows + 1] = {
    // 0
    {"You did not specify your relationship to the family head. ~e0'fam=~m'~ef",
     "Vous n'avez pas pr\xE9" "cis\xE9 votre lien avec le chef de famille. ~e0'fam=~m'~ef"},
    // 1
    {"You did not enter your date of birth. ~e0'fam=~m'~ef",
     "Vous n'avez pas inscrit votre date de naissance. ~e0'fam=~m'~ef"},
    // 2
    {"You did not specify your marital status. ~e0'fam=~m'~ef",
     "Vous n'avez pas pr\xE9" "cis\xE9 votre \xE9tat civil. ~e0'fam=~m'~ef"},
    // 3
    {"You did not indicate your province of residence on December 31 ~yt. ~e0'fam=~m'~ef",
     "Vous n'avez pas indiqu\xE9 votre province de r\xE9sidence au 31 d\xE9" "cembre ~yt. ~e0'fam=~m'~ef"},
    // 4
    {"You did not select a language. ~e0'fam=~m'~ef",
     "Vous n'avez pas choisi de langue. ~e0'fam=~m'~ef"},
    // 5
    {"You omitted to provide some of the required information regarding your identification (name, address or date "
     "of birth). Please complete the missing items. ~e0'fam=~m'~ef",
     "Vous avez omis de fournir certains renseignements obligatoires concernant votre identification (nom, adresse "
     "ou date de naissance). Veuillez compl\xE9ter les \xE9l\xE9ments manquants. ~e0'fam=~m'~ef"},
    // 6
    {"You did not enter your SIN (social insurance number). ~e0'fam=~m'~ef",
     "Vous n'avez pas inscrit votre NAS (num\xE9ro d'assurance sociale). ~e0'fam=~m'~ef"},
    // 7
    {"You did not indicate whether or not you lived alone for purposes of the Quebec amount for a person living "
     "alone. ~e0'fam=~m'~ef",
     "Vous n'avez pas indiqu\xE9 si vous viviez seul ou non aux fins du montant accord\xE9 au Qu\xE9" "bec pour une personne "
     "vivant seule. ~e0'fam=~m'~ef"},
    // 8
    {"You reported RRSP (registered retirement savings plan) contributions but did not enter your RRSP deduction "
     "limit for ~yt shown on your notice of assessment. ~e0'fam=~m'~ef",
     "Vous avez d\xE9" "clar\xE9 des cotisations \xE0 un REER (r\xE9gime enregistr\xE9 d'\xE9pargne-retraite), mais vous n'avez pas "
     "inscrit votre plafond de d\xE9" "duction au titre des REER pour ~yt qui figure sur votre avis de cotisation. "
     "~e0'fam=~m'~ef"},
    // 9
    {"Some information is missing or invalid. Please review the pages marked with an error symbol in the interview. "
     "~e0'fam=~m'~er",
     "Certains renseignements sont manquants ou invalides. Veuillez r\xE9viser les pages marqu\xE9" "es d'un symbole "
     "d'erreur dans l'entrevue. ~e0'fam=~m'~er"},
    // 10
    {"You reported a change in marital status during the year which is inconsistent with the marital status you "
     "entered for December 31 ~yt. ~e0'fam=~m'~ef",
     "Vous avez d\xE9" "clar\xE9 un changement d'\xE9tat civil au cours de l'ann\xE9" "e qui ne concorde pas avec l'\xE9tat civil que "
     "vous avez inscrit au 31 d\xE9" "cembre ~yt. ~e0'fam=~m'~ef"},
    // 11
    {"You provided spousal information even though you entered your marital status as divorced or separated. Delete "
     "the spouse's information or correct your marital status. ~e0'fam=~m'~ef",
     "Vous avez fourni des renseignements sur un conjoint alors que vous avez indiqu\xE9 \xEAtre divorc\xE9 ou s\xE9par\xE9. "
     "Supprimez les renseignements sur le conjoint ou corrigez votre \xE9tat civil. ~e0'fam=~m'~ef"},
    // 12
    {"You reported Saskatchewan Pension Plan contributions but omitted to enter the information from your "
     "contribution receipt. ~e0'fam=~m'~ef",
     "Vous avez d\xE9" "clar\xE9 des cotisations au Saskatchewan Pension Plan, mais vous avez omis d'inscrire les "
     "renseignements de votre re\xE7u de cotisation. ~e0'fam=~m'~ef"},
    // 13
    {"Your marital status indicates that you are married or have a common-law partner, but no information about "
     "your spouse was entered. ~e0'fam=~m'~ef",
     "Votre \xE9tat civil indique que vous \xEAtes mari\xE9 ou que vous avez un conjoint de fait, mais aucun renseignement "
     "concernant votre conjoint n'a \xE9t\xE9 inscrit. ~e0'fam=~m'~ef"},
    // 14
    {"You are claiming Ontario tax credits for self-employed individuals but did not report any self-employment "
     "income. ~e0'fam=~m'~ef",
     "Vous demandez des cr\xE9" "dits d'imp\xF4t de l'Ontario pour travailleurs autonomes, mais vous n'avez d\xE9" "clar\xE9 aucun "
     "revenu de travail autonome. ~e0'fam=~m'~ef"},
    // 15
    {"You claimed the amount for eligible dependant even though you were married or living common-law and not "
     "separated from your spouse. ~e0'fam=~m'~ef",
     "Vous avez demand\xE9 le montant pour personne \xE0 charge admissible alors que vous \xE9tiez mari\xE9 ou viviez en union "
     "de fait et n'\xE9tiez pas s\xE9par\xE9 de votre conjoint. ~e0'fam=~m'~ef"},
    // 16
    {"You did not indicate whether you wish to apply for the GST tax credit on your federal return. ~e0'fam=~m'~ef",
     "Vous n'avez pas indiqu\xE9 si vous d\xE9sirez demander le cr\xE9" "dit pour TPS dans votre d\xE9" "claration f\xE9" "d\xE9rale. "
     "~e0'fam=~m'~ef"},
    // 17
    {"You did not indicate whether you wish to apply for the GST tax credit on your spouse's federal return. "
     "~e0'fam=~m'~ef",
     "Vous n'avez pas indiqu\xE9 si vous d\xE9sirez demander le cr\xE9" "dit pour TPS dans la d\xE9" "claration f\xE9" "d\xE9rale de votre "
     "conjoint. ~e0'fam=~m'~ef"},
    // 18
    {"You entered more than one set of information regarding your non-resident or deemed resident status. Keep only "
     "one. ~e0'fam=~m'~ef",
     "Vous avez inscrit plus d'un ensemble de renseignements concernant votre statut de non-r\xE9sident ou de r\xE9sident "
     "r\xE9put\xE9. N'en conservez qu'un seul. ~e0'fam=~m'~ef"},
    // 19
    {"<div class=TP><b><img class=bullicon src='../pic/~d/error.gif'> You have not yet entered any information "
     "about yourself or your family.</b><br><br><br>Click <a href='../frames.asp' target=top_main><img "
     "src='../pic/~d/onlyball.gif' border=0>&nbsp;<i>Interview</i></a> and step through the various data entry "
     "pages.<br><br>When you are done, click <img src='../pic/~d/onlyball.gif' border=0>&nbsp;<i>Results</i> and "
     "your tax return will be calculated and displayed here in summary form.<br></div>",
     "<div class=TP><b><img class=bullicon src='../pic/~d/error.gif'> Vous n'avez encore soumis aucune information "
     "vous concernant ou concernant votre famille.</b><br><br><br>Cliquez sur <a href='../frames.asp' "
     "target=top_main><img src='../pic/~d/onlyball.gif' border=0>&nbsp;<i>Entrevue</i></a> et parcourez les "
     "diff\xE9rentes \xE9tapes de saisie des donn\xE9" "es.<br><br>Quand vous aurez termin\xE9, cliquez sur <img "
     "src='../pic/~d/onlyball.gif' border=0>&nbsp;<i>R\xE9sultats</i> et votre d\xE9" "claration sera alors calcul\xE9" "e puis "
     "affich\xE9" "e sous forme de sommaire.<br></div>"},
    // 20
    {"You entered capital gains from T-slips for more than one period on the same slip. Enter each period on a "
     "separate slip. ~e0'fam=~m'~ef",
     "Vous avez inscrit des gains en capital provenant de feuillets T pour plus d'une p\xE9riode sur le m\xEAme feuillet. "
     "Inscrivez chaque p\xE9riode sur un feuillet distinct. ~e0'fam=~m'~ef"},
    // 21
    {"The date entered as the fiscal year-end of a business precedes the beginning of its fiscal period. "
     "~e0'fam=~m'~ef",
     "La date inscrite comme fin d'exercice d'une entreprise pr\xE9" "c\xE8" "de le d\xE9" "but de son exercice. ~e0'fam=~m'~ef"},
    // 22
    {"You entered an invalid date as the fiscal year-end of a business. The date must fall within ~yt. "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit une date invalide comme fin d'exercice d'une entreprise. La date doit se situer en ~yt. "
     "~e0'fam=~m'~ef"},
    // 23
    {"You entered an invalid date as the beginning of the fiscal period of a business. ~e0'fam=~m'~ef",
     "Vous avez inscrit une date invalide comme d\xE9" "but de l'exercice d'une entreprise. ~e0'fam=~m'~ef"},
    // 24
    {"The data entered for your business results in a fiscal period of less than one day. Please check the dates. "
     "~e0'fam=~m'~ef",
     "Les donn\xE9" "es inscrites pour votre entreprise donnent un exercice de moins d'une journ\xE9" "e. Veuillez v\xE9rifier les "
     "dates. ~e0'fam=~m'~ef"},
    // 25
    {"The data entered for your business results in a fiscal period of more than 12 months. Please check the dates. "
     "~e0'fam=~m'~ef",
     "Les donn\xE9" "es inscrites pour votre entreprise donnent un exercice de plus de 12 mois. Veuillez v\xE9rifier les "
     "dates. ~e0'fam=~m'~ef"},
    // 26
    {"You answered NO to the question Did you have any income in ~yt? but you entered income amounts. Correct your "
     "answer or delete the amounts. ~e0'fam=~m'~ef",
     "Vous avez r\xE9pondu NON \xE0 la question Avez-vous eu des revenus en ~yt? mais vous avez inscrit des montants de "
     "revenus. Corrigez votre r\xE9ponse ou supprimez les montants. ~e0'fam=~m'~ef"},
    // 27
    {"You provided spousal information even though your marital status is single. Delete the spouse's information "
     "or correct your marital status. ~e0'fam=~m'~ef",
     "Vous avez fourni des renseignements sur un conjoint alors que votre \xE9tat civil est c\xE9libataire. Supprimez les "
     "renseignements sur le conjoint ou corrigez votre \xE9tat civil. ~e0'fam=~m'~ef"},
    // 28
    {"You did not enter information regarding foreign property valued over $100,000 (form T1135) although you "
     "indicated that you held such property. ~e0'fam=~m'~ef",
     "Vous n'avez pas inscrit de renseignements sur les biens \xE9trangers d'une valeur de plus de 100 000 $ "
     "(formulaire T1135) alors que vous avez indiqu\xE9 en d\xE9tenir. ~e0'fam=~m'~ef"},
    // 29
    {"This person died before ~yt, and therefore is not relevant to the ~yt tax return. Delete this person or "
     "correct the date of death. ~e0'fam=~m'~ef",
     "Cette personne est d\xE9" "c\xE9" "d\xE9" "e avant ~yt et ne peut donc pas figurer dans la d\xE9" "claration de ~yt. Supprimez cette "
     "personne ou corrigez la date du d\xE9" "c\xE8s. ~e0'fam=~m'~ef"},
    // 30
    {"You provided spousal information even though your marital status is widowed. Delete the spouse's information "
     "or correct your marital status. ~e0'fam=~m'~ef",
     "Vous avez fourni des renseignements sur un conjoint alors que votre \xE9tat civil est veuf. Supprimez les "
     "renseignements sur le conjoint ou corrigez votre \xE9tat civil. ~e0'fam=~m'~ef"},
    // 31
    {"You entered a date of birth which has not yet occurred. ~e0'fam=~m'~ef",
     "Vous avez inscrit une date de naissance qui n'est pas encore arriv\xE9" "e. ~e0'fam=~m'~ef"},
    // 32
    {"According to the date of birth entered, this dependant was born after December 31 ~yt. Correct the date or "
     "delete the dependant. ~e0'fam=~m'~ef",
     "Selon la date de naissance inscrite, cette personne \xE0 charge est n\xE9" "e apr\xE8s le 31 d\xE9" "cembre ~yt. Corrigez la "
     "date ou supprimez la personne \xE0 charge. ~e0'fam=~m'~ef"},
    // 33
    {"You must answer the question Did you have any income in ~yt? on the identification page. ~e0'fam=~m'~ef",
     "Vous devez r\xE9pondre \xE0 la question Avez-vous eu des revenus en ~yt? \xE0 la page d'identification. ~e0'fam=~m'~ef"},
    // 34
    {"The amount of net income or net income estimate is missing for your spouse. ~e0'fam=~m'~ef",
     "Le montant du revenu net ou du revenu net estimatif de votre conjoint est manquant. ~e0'fam=~m'~ef"},
    // 35
    {"You are claiming an Ontario credit for the self-employed as a member of a partnership but did not enter the "
     "partnership's information. ~e0'fam=~m'~ef",
     "Vous demandez un cr\xE9" "dit de l'Ontario pour travailleurs autonomes \xE0 titre d'associ\xE9 d'une soci\xE9t\xE9 de "
     "personnes, mais vous n'avez pas inscrit les renseignements sur la soci\xE9t\xE9. ~e0'fam=~m'~ef"},
    // 36
    {"You did not enter an amount for old age security (OAS) pension received. Based on your age, ~p has calculated "
     "that you should have received %s. If this amount is correct enter it under "
     "~e0'fam=~m&page=G92E11&gate=Q2PENS*&field=K13556G11'T4(OAS) Box 18.~eg<br><br>If this amount is incorrect, or "
     "you did not receive OAS, select <i>Pension income</i> in the navigator window, and choose <i>Adjustment of "
     "old age security pension...</i> Then, provide the reason for the discrepancy and specify the amount you "
     "actually received. ~e0'fam=~m&page=P15045&gate=Q2PENS*&field=K15045A'~ef~h0'hlp_nooas.htm' &nbsp;~h1",
     "Vous n'avez inscrit aucun montant de pension de la s\xE9" "curit\xE9 de la vieillesse (SV) re\xE7ue. D'apr\xE8s votre \xE2ge, "
     "~p a calcul\xE9 que vous auriez d\xFB recevoir %s. Si ce montant est exact, inscrivez-le sous "
     "~e0'fam=~m&page=G92E11&gate=Q2PENS*&field=K13556G11'T4A(OAS) case 18.~eg<br><br>Si ce montant est inexact, ou "
     "si vous n'avez pas re\xE7u de pension de la SV, choisissez <i>Revenus de pension</i> dans la fen\xEAtre de "
     "navigation, puis <i>Rajustement de la pension de la s\xE9" "curit\xE9 de la vieillesse...</i> Indiquez ensuite la "
     "raison de l'\xE9" "cart et pr\xE9" "cisez le montant que vous avez r\xE9" "ellement re\xE7u. "
     "~e0'fam=~m&page=P15045&gate=Q2PENS*&field=K15045A'~ef~h0'hlp_nooas.htm' &nbsp;~h1"},
    // 37
    {"You entered CPP or QPP (Canada or Quebec Pension Plan) retirement or disability benefits but did not enter "
     "the month in which the benefits started. ~e0'fam=~m'~ef",
     "Vous avez inscrit des prestations de retraite ou d'invalidit\xE9 du RPC ou du RRQ (R\xE9gime de pensions du Canada "
     "ou R\xE9gime de rentes du Qu\xE9" "bec), mais vous n'avez pas inscrit le mois o\xF9 elles ont commenc\xE9. ~e0'fam=~m'~ef"},
    // 38
    {"You entered the number of months that CPP or QPP (Canada or Quebec Pension Plan) benefits were received, but "
     "the number must be between 1 and 12. ~e0'fam=~m'~ef",
     "Vous avez inscrit le nombre de mois pendant lesquels vous avez re\xE7u des prestations du RPC ou du RRQ (R\xE9gime "
     "de pensions du Canada ou R\xE9gime de rentes du Qu\xE9" "bec), mais ce nombre doit se situer entre 1 et 12. "
     "~e0'fam=~m'~ef"},
    // 39
    {"For purposes of the Quebec drug insurance plan, you stated that you were covered by a private plan, but you "
     "did not enter the number of months of coverage. ~e0'fam=~m'~ef",
     "Aux fins du r\xE9gime d'assurance m\xE9" "dicaments du Qu\xE9" "bec, vous avez indiqu\xE9 que vous \xE9tiez couvert par un r\xE9gime "
     "priv\xE9, mais vous n'avez pas inscrit le nombre de mois de couverture. ~e0'fam=~m'~ef"},
    // 40
    {"For purposes of the Quebec drug insurance plan, you stated that you were not covered for the whole year, but "
     "the months entered do not add up to 12. ~e0'fam=~m'~ef",
     "Aux fins du r\xE9gime d'assurance m\xE9" "dicaments du Qu\xE9" "bec, vous avez indiqu\xE9 que vous n'\xE9tiez pas couvert toute "
     "l'ann\xE9" "e, mais le total des mois inscrits n'est pas \xE9gal \xE0 12. ~e0'fam=~m'~ef"},
    // 41
    {"You entered an amount for old age security pension income from a T4A(OAS) slip that exceeds the maximum "
     "pension for the year. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant de pension de la s\xE9" "curit\xE9 de la vieillesse provenant d'un feuillet T4A(OAS) qui "
     "d\xE9passe la pension maximale de l'ann\xE9" "e. ~e0'fam=~m'~ef"},
    // 42
    {"You are reporting social assistance payments received (on a T5007). If you lived with a spouse, the payments "
     "must be reported by the spouse with the higher net income. ~e0'fam=~m'~ef",
     "Vous d\xE9" "clarez des prestations d'assistance sociale re\xE7ues (feuillet T5007). Si vous viviez avec un conjoint, "
     "ces prestations doivent \xEAtre d\xE9" "clar\xE9" "es par le conjoint dont le revenu net est le plus \xE9lev\xE9. ~e0'fam=~m'~ef"},
    // 43
    {"The amount entered for the transfer of tuition and education expenses to your parent or grandparent exceeds "
     "the maximum of $5,000. ~e0'fam=~m'~ef",
     "Le montant inscrit pour le transfert des frais de scolarit\xE9 et du montant relatif aux \xE9tudes \xE0 votre p\xE8re, "
     "m\xE8re, grand-p\xE8re ou grand-m\xE8re d\xE9passe le maximum de 5 000 $. ~e0'fam=~m'~ef"},
    // 44
    {"The amount entered for the transfer of tuition and education expenses to your spouse exceeds the maximum of "
     "$5,000. ~e0'fam=~m'~ef",
     "Le montant inscrit pour le transfert des frais de scolarit\xE9 et du montant relatif aux \xE9tudes \xE0 votre conjoint "
     "d\xE9passe le maximum de 5 000 $. ~e0'fam=~m'~ef"},
    // 45
    {"On your T4A, you entered a total amount to transfer to a RRSP, RPP or RRIF that exceeds the eligible amount "
     "shown on the slip. ~e0'fam=~m'~ef",
     "Sur votre feuillet T4A, vous avez inscrit un montant total \xE0 transf\xE9rer \xE0 un REER, un RPA ou un FERR qui "
     "d\xE9passe le montant admissible indiqu\xE9 sur le feuillet. ~e0'fam=~m'~ef"},
    // 46
    {"On your T4RSP, you entered a total amount to transfer to a RRSP, RPP or RRIF that exceeds the eligible amount "
     "shown on the slip. ~e0'fam=~m'~ef",
     "Sur votre feuillet T4RSP, vous avez inscrit un montant total \xE0 transf\xE9rer \xE0 un REER, un RPA ou un FERR qui "
     "d\xE9passe le montant admissible indiqu\xE9 sur le feuillet. ~e0'fam=~m'~ef"},
    // 47
    {"On your T4RIF, you entered a total amount to transfer to a RRSP, RPP or RRIF that exceeds the eligible amount "
     "shown on the slip. ~e0'fam=~m'~ef",
     "Sur votre feuillet T4RIF, vous avez inscrit un montant total \xE0 transf\xE9rer \xE0 un REER, un RPA ou un FERR qui "
     "d\xE9passe le montant admissible indiqu\xE9 sur le feuillet. ~e0'fam=~m'~ef"},
    // 48
    {"The commission income (box 42) you entered from your T4 exceeds your employment income (box 14). "
     "~e0'fam=~m'~ef",
     "Les commissions (case 42) inscrites \xE0 partir de votre feuillet T4 d\xE9passent vos revenus d'emploi (case 14). "
     "~e0'fam=~m'~ef"},
    // 49
    {"For the BC mining exploration tax credit (T88), the amount you entered exceeds the qualified mining "
     "expenditures. ~e0'fam=~m'~ef",
     "Pour le cr\xE9" "dit d'imp\xF4t de la Colombie-Britannique pour l'exploration mini\xE8re (T88), le montant inscrit "
     "d\xE9passe les d\xE9penses mini\xE8res admissibles. ~e0'fam=~m'~ef"},
    // 50
    {"You entered an invalid date within a T5013 or T5013(US). The date must be in ~y. If your T5013 or T5013(US) "
     "slip only shows the month and year, enter the last day of the month. "
     "~e0'fam=~m&page=G92E4*&field=K12480G4'~ev.",
     "Vous avez inscrit une date invalide dans un feuillet T5013 ou T5013(US). La date doit \xEAtre en ~y. Si votre "
     "feuillet T5013 ou T5013(US) n'indique que le mois et l'ann\xE9" "e, inscrivez le dernier jour du mois. "
     "~e0'fam=~m&page=G92E4*&field=K12480G4'~ev."},
    // 51
    {"The value entered under Footnote: Taxable dividends paid before March 1 exceeds the total taxable dividends "
     "entered on your T5 slip. ~e0'fam=~m'~ef",
     "La valeur inscrite sous Note : Dividendes imposables vers\xE9s avant le 1<sup>er</sup> mars d\xE9passe le total des "
     "dividendes imposables inscrits sur votre feuillet T5. ~e0'fam=~m'~ef"},
    // 52
    {"The value entered under Footnote: Taxable dividends paid before March 1 exceeds the total taxable dividends "
     "entered on your T3 slip. ~e0'fam=~m'~ef",
     "La valeur inscrite sous Note : Dividendes imposables vers\xE9s avant le 1<sup>er</sup> mars d\xE9passe le total des "
     "dividendes imposables inscrits sur votre feuillet T3. ~e0'fam=~m'~ef"},
    // 53
    {"You entered your spouse as non-resident, but chose Yes within the section Spouse interview type for a "
     "complete return. Choose Net income only for a non-resident spouse. ~e0'fam=~m'~ef",
     "Vous avez indiqu\xE9 que votre conjoint est non-r\xE9sident, mais vous avez choisi Oui dans la section Type "
     "d'entrevue du conjoint pour une d\xE9" "claration compl\xE8te. Choisissez Revenu net seulement pour un conjoint "
     "non-r\xE9sident. ~e0'fam=~m'~ef"},
    // 54
    {"The entry for your spouse's taxable income is missing. ~e0'fam=~m'~ef",
     "Le revenu imposable de votre conjoint n'a pas \xE9t\xE9 inscrit. ~e0'fam=~m'~ef"},
    // 55
    {"You entered an estimated net income for your spouse, but also entered detailed income information. Keep only "
     "one of the two. ~e0'fam=~m'~ef",
     "Vous avez inscrit un revenu net estimatif pour votre conjoint, mais vous avez aussi inscrit le d\xE9tail de ses "
     "revenus. N'en conservez qu'un des deux. ~e0'fam=~m'~ef"},
    // 56
    {"You have data for both an ex-spouse and a current spouse. Delete one or correct your marital status. "
     "~e0'fam=~m'~ef",
     "Vous avez des donn\xE9" "es \xE0 la fois pour un ex-conjoint et pour un conjoint actuel. Supprimez l'un des deux ou "
     "corrigez votre \xE9tat civil. ~e0'fam=~m'~ef"},
    // 57
    {"You indicated that you do not have a spouse (or common-law partner) but you entered income information for a "
     "spouse. ~e0'fam=~m'~ef",
     "Vous avez indiqu\xE9 que vous n'avez pas de conjoint (ou de conjoint de fait), mais vous avez inscrit des "
     "revenus pour un conjoint. ~e0'fam=~m'~ef"},
    // 58
    {"Your marital status indicates that you are married or have a common-law partner, but you did not choose a "
     "type of interview for your spouse. ~e0'fam=~m'~ef",
     "Votre \xE9tat civil indique que vous \xEAtes mari\xE9 ou que vous avez un conjoint de fait, mais vous n'avez pas "
     "choisi de type d'entrevue pour votre conjoint. ~e0'fam=~m'~ef"},
    // 59
    {"You chose Net income only in the section Spouse interview type but you entered complete information for your "
     "spouse. ~e0'fam=~m'~ef",
     "Vous avez choisi Revenu net seulement dans la section Type d'entrevue du conjoint, mais vous avez inscrit des "
     "renseignements complets pour votre conjoint. ~e0'fam=~m'~ef"},
    // 60
    {"You indicated that you do not have a spouse (or common-law partner) but you claimed amounts transferred from "
     "a spouse. ~e0'fam=~m'~ef",
     "Vous avez indiqu\xE9 que vous n'avez pas de conjoint (ou de conjoint de fait), mais vous avez demand\xE9 des "
     "montants transf\xE9r\xE9s d'un conjoint. ~e0'fam=~m'~ef"},
    // 61
    {"You must delete the page Spouse - Schedule 2 transfers in the family head's interview, because your spouse's "
     "return is calculated in full. ~e0'fam=~m'~ef",
     "Vous devez supprimer la page Conjoint - Transferts de l'annexe 2 dans l'entrevue du chef de famille, puisque "
     "la d\xE9" "claration de votre conjoint est calcul\xE9" "e en entier. ~e0'fam=~m'~ef"},
    // 62
    {"You chose Complete information in the section Spouse interview type but you did not enter any information for "
     "your spouse. ~e0'fam=~m'~ef",
     "Vous avez choisi Renseignements complets dans la section Type d'entrevue du conjoint, mais vous n'avez "
     "inscrit aucun renseignement pour votre conjoint. ~e0'fam=~m'~ef"},
    // 63
    {"Your address information has an apartment number but no street number. Enter the street number. ~e0'fam=~m'~ef",
     "Votre adresse comporte un num\xE9ro d'appartement, mais aucun num\xE9ro de rue. Inscrivez le num\xE9ro de rue. "
     "~e0'fam=~m'~ef"},
    // end row
    {"DME_E",
     "DME_F"},
};

// Warnings, 111 rows with the end row at index 111. Rows 21 and 73 have a %s in both languages,
// and a translation must keep it; a percent sign alone does not mark an argument, since row 102
// has a plain one. Row 22 links with ~s where the other member links use ~m, so its link should
// not be made uniform with its neighbours. FillTestCounters splits this table at fixed rows 27, 55
// and 83, and only its last range follows kDmwRows: with 5 more rows, mode 6 would raise 84 to 116
// and the other modes would stay the same.
const MessageRow DMW[kDmwRows + 1] = {
    // 0
    {"These results are based on approximate calculations, and take account only of the information entered so far. "
     "Complete the interview to obtain your final results.",
     "Ces r\xE9sultats sont fond\xE9s sur des calculs approximatifs et ne tiennent compte que des renseignements inscrits "
     "jusqu'ici. Terminez l'entrevue pour obtenir vos r\xE9sultats d\xE9" "finitifs."},
    // 1
    {"You opted to override the choice of simplified or general tax system for your Quebec return. ~P will not "
     "choose the more advantageous system for you. ~e0'fam=~m'~er",
     "Vous avez choisi d'imposer le r\xE9gime simplifi\xE9 ou le r\xE9gime g\xE9n\xE9ral pour votre d\xE9" "claration du Qu\xE9" "bec. ~P ne "
     "choisira pas pour vous le r\xE9gime le plus avantageux. ~e0'fam=~m'~er"},
    // 2
    {"You entered CPP or QPP (Canada or Quebec Pension Plan) benefits on a T4A(P) slip. Check that the benefits and "
     "the tax deducted are entered in the right boxes. ~e0'fam=~m'~ev",
     "Vous avez inscrit des prestations du RPC ou du RRQ (R\xE9gime de pensions du Canada ou R\xE9gime de rentes du "
     "Qu\xE9" "bec) sur un feuillet T4A(P). V\xE9rifiez que les prestations et l'imp\xF4t retenu sont inscrits dans les bonnes "
     "cases. ~e0'fam=~m'~ev"},
    // 3
    {"Your SIN (social insurance number) is missing or invalid. ~e0'fam=~m'~ef",
     "Votre NAS (num\xE9ro d'assurance sociale) est manquant ou invalide. ~e0'fam=~m'~ef"},
    // 4
    {"You entered the same SIN (social insurance number) for yourself and your spouse. ~e0'fam=~m'~ef",
     "Vous avez inscrit le m\xEAme NAS (num\xE9ro d'assurance sociale) pour vous et pour votre conjoint. ~e0'fam=~m'~ef"},
    // 5
    {"Since no data was provided with respect to a private insurance plan, ~p assumed that you were covered by the "
     "Quebec prescription drug insurance plan for the whole year. ~e0'fam=~m'~ev",
     "Comme aucune donn\xE9" "e n'a \xE9t\xE9 fournie au sujet d'un r\xE9gime d'assurance priv\xE9, ~p a consid\xE9r\xE9 que vous \xE9tiez "
     "couvert par le r\xE9gime public d'assurance m\xE9" "dicaments du Qu\xE9" "bec toute l'ann\xE9" "e. ~e0'fam=~m'~ev"},
    // 6
    {"The dates entered with respect to the business are inconsistent with the fiscal period reported. "
     "~e0'fam=~m'~ev",
     "Les dates inscrites pour l'entreprise ne concordent pas avec l'exercice d\xE9" "clar\xE9. ~e0'fam=~m'~ev"},
    // 7
    {"~P has claimed the Quebec allowance for persons living alone. Make sure that you meet the conditions. "
     "~e0'fam=~m'~ev",
     "~P a demand\xE9 le montant accord\xE9 au Qu\xE9" "bec pour une personne vivant seule. Assurez-vous de remplir les "
     "conditions. ~e0'fam=~m'~ev"},
    // 8
    {"~P did not claim the Quebec allowance for persons living alone because the conditions are not met. "
     "~e0'fam=~m'~ev",
     "~P n'a pas demand\xE9 le montant accord\xE9 au Qu\xE9" "bec pour une personne vivant seule parce que les conditions ne "
     "sont pas remplies. ~e0'fam=~m'~ev"},
    // 9
    {"You entered $0.00 for EI insurable earnings per your T4, but this has been treated as insurable earnings "
     "equal to your employment income. If you are exempt from EI, indicate it on the T4 page. ~e0'fam=~m'~ev",
     "Vous avez inscrit 0,00 $ comme r\xE9mun\xE9ration assurable d'AE selon votre feuillet T4, mais ce montant a \xE9t\xE9 "
     "remplac\xE9 par vos revenus d'emploi. Si vous \xEAtes exempt\xE9 de l'AE, indiquez-le \xE0 la page du feuillet T4. "
     "~e0'fam=~m'~ev"},
    // 10
    {"You entered EI (employment insurance) premiums exceeding the maximum for the year. The excess is shown as an "
     "overpayment on your return. ~e0'fam=~m'~ev",
     "Vous avez inscrit des cotisations d'AE (assurance-emploi) qui d\xE9passent le maximum de l'ann\xE9" "e. L'exc\xE9" "dent "
     "figure comme paiement en trop dans votre d\xE9" "claration. ~e0'fam=~m'~ev"},
    // 11
    {"You entered $0.00 for CPP pensionable earnings per your T4, but this has been treated as pensionable earnings "
     "equal to your employment income. If you are exempt from the CPP, indicate it on the T4 page. ~e0'fam=~m'~ev",
     "Vous avez inscrit 0,00 $ comme gains ouvrant droit \xE0 pension du RPC selon votre feuillet T4, mais ce montant "
     "a \xE9t\xE9 remplac\xE9 par vos revenus d'emploi. Si vous \xEAtes exempt\xE9 du RPC, indiquez-le \xE0 la page du feuillet T4. "
     "~e0'fam=~m'~ev"},
    // 12
    {"You entered $0.00 for QPP pensionable earnings per your T4, but this has been treated as pensionable earnings "
     "equal to your employment income. If you are exempt from the QPP, indicate it on the T4 page. ~e0'fam=~m'~ev",
     "Vous avez inscrit 0,00 $ comme gains admissibles au RRQ selon votre feuillet T4, mais ce montant a \xE9t\xE9 "
     "remplac\xE9 par vos revenus d'emploi. Si vous \xEAtes exempt\xE9 du RRQ, indiquez-le \xE0 la page du feuillet T4. "
     "~e0'fam=~m'~ev"},
    // 13
    {"You entered CPP or QPP (Canada or Quebec Pension Plan) contributions exceeding the maximum for the year. The "
     "excess is shown as an overpayment on your return. ~e0'fam=~m'~ev",
     "Vous avez inscrit des cotisations au RPC ou au RRQ (R\xE9gime de pensions du Canada ou R\xE9gime de rentes du "
     "Qu\xE9" "bec) qui d\xE9passent le maximum de l'ann\xE9" "e. L'exc\xE9" "dent figure comme paiement en trop dans votre d\xE9" "claration. "
     "~e0'fam=~m'~ev"},
    // 14
    {"You claimed provincial tax credits with respect to a province other than your province of residence on "
     "December 31 ~yt. These credits have been ignored. ~e0'fam=~m'~ev",
     "Vous avez demand\xE9 des cr\xE9" "dits d'imp\xF4t provinciaux d'une province autre que votre province de r\xE9sidence au 31 "
     "d\xE9" "cembre ~yt. Ces cr\xE9" "dits n'ont pas \xE9t\xE9 pris en compte. ~e0'fam=~m'~ev"},
    // 15
    {"You divorced or separated during the year but did not enter information about your former spouse. "
     "~e0'fam=~m'~ev",
     "Vous avez divorc\xE9 ou vous vous \xEAtes s\xE9par\xE9 au cours de l'ann\xE9" "e, mais vous n'avez inscrit aucun renseignement "
     "sur votre ex-conjoint. ~e0'fam=~m'~ev"},
    // 16
    {"You reported a change in your marital status during the tax year but did not enter the date of the change. "
     "~e0'fam=~m'~ef",
     "Vous avez d\xE9" "clar\xE9 un changement d'\xE9tat civil au cours de l'ann\xE9" "e d'imposition, mais vous n'avez pas inscrit "
     "la date du changement. ~e0'fam=~m'~ef"},
    // 17
    {"The province specified in your address is different from your province of residence. Please check both "
     "entries. ~e0'fam=~m'~ev",
     "La province indiqu\xE9" "e dans votre adresse diff\xE8re de votre province de r\xE9sidence. Veuillez v\xE9rifier les deux "
     "renseignements. ~e0'fam=~m'~ev"},
    // 18
    {"You reported rental or self-employment income earned in a province other than your province of residence. The "
     "tax is allocated between the provinces on form T2203. ~e0'fam=~m'~ev",
     "Vous avez d\xE9" "clar\xE9 des revenus de location ou de travail autonome gagn\xE9s dans une province autre que votre "
     "province de r\xE9sidence. L'imp\xF4t est r\xE9parti entre les provinces sur le formulaire T2203. ~e0'fam=~m'~ev"},
    // 19
    {"You did not enter your gender. This information is required in order to file your Quebec return. "
     "~e0'fam=~m'~ef",
     "Vous n'avez pas indiqu\xE9 votre sexe. Ce renseignement est requis pour produire votre d\xE9" "claration du Qu\xE9" "bec. "
     "~e0'fam=~m'~ef"},
    // 20
    {"You claimed the amount for eligible dependant with respect to more than one person. Only one such claim is "
     "allowed. ~e0'fam=~m'~ef",
     "Vous avez demand\xE9 le montant pour personne \xE0 charge admissible pour plus d'une personne. Une seule demande "
     "est permise. ~e0'fam=~m'~ef"},
    // 21
    {"%s is the dependant claimed as your eligible dependant. If you wish to claim another dependant, change the "
     "choice on the dependant's page. ~e0'fam=~m'~er",
     "%s est la personne \xE0 charge pour laquelle le montant pour personne \xE0 charge admissible est demand\xE9. Si vous "
     "d\xE9sirez le demander pour une autre personne, modifiez le choix \xE0 la page de la personne \xE0 charge. "
     "~e0'fam=~m'~er"},
    // 22
    {"Both you and your spouse have claimed the amount for eligible dependant. Only one of you may claim it. "
     "~e0'fam=~s'~er",
     "Vous et votre conjoint avez tous deux demand\xE9 le montant pour personne \xE0 charge admissible. Un seul d'entre "
     "vous peut le demander. ~e0'fam=~s'~er"},
    // 23
    {"You reported a change in your marital status which did not occur during ~yt. Only a change during the tax "
     "year is entered here. ~e0'fam=~m'~ev",
     "Vous avez d\xE9" "clar\xE9 un changement d'\xE9tat civil qui n'a pas eu lieu en ~yt. Seul un changement survenu au cours "
     "de l'ann\xE9" "e d'imposition doit \xEAtre inscrit ici. ~e0'fam=~m'~ev"},
    // 24
    {"You indicated that your marital status had changed on the death of your spouse, but no date of death was "
     "entered. ~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 que votre \xE9tat civil a chang\xE9 au d\xE9" "c\xE8s de votre conjoint, mais aucune date de d\xE9" "c\xE8s n'a \xE9t\xE9 "
     "inscrite. ~e0'fam=~m'~ev"},
    // 25
    {"You entered restricted farming loss carryforwards but did not report any farming income. ~e0'fam=~m'~ev",
     "Vous avez inscrit des pertes agricoles restreintes report\xE9" "es, mais vous n'avez d\xE9" "clar\xE9 aucun revenu agricole. "
     "~e0'fam=~m'~ev"},
    // 26
    {"You entered restricted farming loss carryforwards. ~P did not apply them because your farming income for the "
     "year is nil. ~e0'fam=~m'~ev",
     "Vous avez inscrit des pertes agricoles restreintes report\xE9" "es. ~P ne les a pas appliqu\xE9" "es parce que votre "
     "revenu agricole de l'ann\xE9" "e est nul. ~e0'fam=~m'~ev"},
    // 27
    {"The amount of logging tax paid that you entered is greater than or equal to the federal logging tax credit "
     "limit. Please check the amount. ~e0'fam=~m'~ev",
     "Le montant d'imp\xF4t sur les op\xE9rations foresti\xE8res pay\xE9 que vous avez inscrit est sup\xE9rieur ou \xE9gal \xE0 la "
     "limite du cr\xE9" "dit f\xE9" "d\xE9ral pour imp\xF4t sur les op\xE9rations foresti\xE8res. Veuillez v\xE9rifier le montant. "
     "~e0'fam=~m'~ev"},
    // 28
    {"The amount of logging tax paid that you entered is greater than or equal to the Quebec logging tax deduction "
     "limit. Please check the amount. ~e0'fam=~m'~ev",
     "Le montant d'imp\xF4t sur les op\xE9rations foresti\xE8res pay\xE9 que vous avez inscrit est sup\xE9rieur ou \xE9gal \xE0 la "
     "limite de la d\xE9" "duction du Qu\xE9" "bec pour imp\xF4t sur les op\xE9rations foresti\xE8res. Veuillez v\xE9rifier le montant. "
     "~e0'fam=~m'~ev"},
    // 29
    {"To ensure that an amount is included in the CNIL (cumulative net investment loss) calculation, enter your "
     "CNIL balance at the end of ~yp. ~e0'fam=~m'~ev",
     "Pour qu'un montant soit inclus dans le calcul de la PNCP (perte nette cumulative sur placements), inscrivez "
     "le solde de votre PNCP \xE0 la fin de ~yp. ~e0'fam=~m'~ev"},
    // 30
    {"~P has limited your claim for the Ontario co-operative education tax credit to the maximum allowed. "
     "~e0'fam=~m'~ev",
     "~P a limit\xE9 votre demande de cr\xE9" "dit d'imp\xF4t de l'Ontario pour l'\xE9" "ducation coop\xE9rative au maximum permis. "
     "~e0'fam=~m'~ev"},
    // 31
    {"~P has limited your claim for the Ontario graduate transitions tax credit to the maximum allowed. "
     "~e0'fam=~m'~ev",
     "~P a limit\xE9 votre demande de cr\xE9" "dit d'imp\xF4t de l'Ontario pour l'int\xE9gration des dipl\xF4m\xE9s au maximum permis. "
     "~e0'fam=~m'~ev"},
    // 32
    {"~P has limited your claim for the Ontario workplace child care tax credit to the maximum allowed. "
     "~e0'fam=~m'~ev",
     "~P a limit\xE9 votre demande de cr\xE9" "dit d'imp\xF4t de l'Ontario pour les services de garde en milieu de travail au "
     "maximum permis. ~e0'fam=~m'~ev"},
    // 33
    {"Both you and your spouse have applied for the GST tax credit on the CRA federal return. Only one of you can "
     "receive it for the family. ~e0'fam=~m'~er",
     "Vous et votre conjoint avez tous deux demand\xE9 le cr\xE9" "dit pour TPS dans la d\xE9" "claration f\xE9" "d\xE9rale de l'ARC. Un "
     "seul d'entre vous peut le recevoir pour la famille. ~e0'fam=~m'~er"},
    // 34
    {"Both you and your spouse have applied for the GST tax credit on the CRA federal return. The application has "
     "been kept on the return of the spouse with the lower net income. ~e0'fam=~m'~er",
     "Vous et votre conjoint avez tous deux demand\xE9 le cr\xE9" "dit pour TPS dans la d\xE9" "claration f\xE9" "d\xE9rale de l'ARC. La "
     "demande a \xE9t\xE9 conserv\xE9" "e dans la d\xE9" "claration du conjoint dont le revenu net est le moins \xE9lev\xE9. ~e0'fam=~m'~er"},
    // 35
    {"The amount entered as your spouse's contribution to the provincial home ownership savings plan exceeds the "
     "maximum allowed. ~e0'fam=~m'~ev",
     "Le montant inscrit comme cotisation de votre conjoint au r\xE9gime provincial d'\xE9pargne-logement d\xE9passe le "
     "maximum permis. ~e0'fam=~m'~ev"},
    // 36
    {"Your statement regarding your (or your spouse's) being in prison for 90 days or more is inconsistent with the "
     "other information entered. ~e0'fam=~m'~ev",
     "Votre d\xE9" "claration selon laquelle vous (ou votre conjoint) \xE9tiez d\xE9tenu pendant 90 jours ou plus ne concorde "
     "pas avec les autres renseignements inscrits. ~e0'fam=~m'~ev"},
    // 37
    {"The total number of months you entered for attendance at school exceeds 12. ~e0'fam=~m'~ef",
     "Le nombre total de mois de fr\xE9quentation scolaire que vous avez inscrit d\xE9passe 12. ~e0'fam=~m'~ef"},
    // 38
    {"You indicated that you are involuntarily separated from your spouse, but you also indicated that your spouse "
     "lived with you. ~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 \xEAtre s\xE9par\xE9 de votre conjoint pour des raisons ind\xE9pendantes de votre volont\xE9, mais vous "
     "avez aussi indiqu\xE9 que votre conjoint habitait avec vous. ~e0'fam=~m'~ev"},
    // 39
    {"You entered contributions to a spousal RRSP but you are not married. They are treated as contributions to "
     "your own RRSP. ~e0'fam=~m'~ev",
     "Vous avez inscrit des cotisations \xE0 un REER au profit du conjoint, mais vous n'\xEAtes pas mari\xE9. Elles sont "
     "trait\xE9" "es comme des cotisations \xE0 votre propre REER. ~e0'fam=~m'~ev"},
    // 40
    {"You entered contributions to a spousal Ontario home ownership savings plan but you are not married. They have "
     "been ignored. ~e0'fam=~m'~ev",
     "Vous avez inscrit des cotisations \xE0 un r\xE9gime d'\xE9pargne-logement de l'Ontario au profit du conjoint, mais "
     "vous n'\xEAtes pas mari\xE9. Elles n'ont pas \xE9t\xE9 prises en compte. ~e0'fam=~m'~ev"},
    // 41
    {"You entered an amount of OAS pension received but ~p ignored it because you are under 65. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de pension de la SV re\xE7ue, mais ~p n'en a pas tenu compte parce que vous avez "
     "moins de 65 ans. ~e0'fam=~m'~ev"},
    // 42
    {"You entered an amount of OAS pension received on a T4A(OAS) but the amount exceeds the maximum pension for "
     "the year. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de pension de la SV re\xE7ue sur un feuillet T4A(OAS), mais ce montant d\xE9passe la "
     "pension maximale de l'ann\xE9" "e. ~e0'fam=~m'~ev"},
    // 43
    {"You entered an amount of OAS pension received on a T4A(P) but the amount belongs on a T4A(OAS) slip. Move it "
     "to that slip. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de pension de la SV re\xE7ue sur un feuillet T4A(P), mais la pension de la SV se "
     "d\xE9" "clare sur un feuillet T4A(OAS). D\xE9placez le montant vers ce feuillet. ~e0'fam=~m'~ev"},
    // 44
    {"You entered information regarding the Newfoundland equity tax credit. Make sure that you meet the conditions "
     "of the credit. ~e0'fam=~m'~ev",
     "Vous avez inscrit des renseignements sur le cr\xE9" "dit d'imp\xF4t pour actions de Terre-Neuve. Assurez-vous de "
     "remplir les conditions du cr\xE9" "dit. ~e0'fam=~m'~ev"},
    // 45
    {"You entered split income information for the T1206. However, since you were 18 or over in the year, the tax "
     "on split income does not apply. ~e0'fam=~m'~ev",
     "Vous avez inscrit des renseignements sur le revenu fractionn\xE9 pour le formulaire T1206. Cependant, puisque "
     "vous aviez 18 ans ou plus dans l'ann\xE9" "e, l'imp\xF4t sur le revenu fractionn\xE9 ne s'applique pas. ~e0'fam=~m'~ev"},
    // 46
    {"You entered information regarding the Ontario home ownership savings plan. Make sure that you meet the "
     "conditions of the plan. ~e0'fam=~m'~ev",
     "Vous avez inscrit des renseignements sur le r\xE9gime d'\xE9pargne-logement de l'Ontario. Assurez-vous de remplir "
     "les conditions du r\xE9gime. ~e0'fam=~m'~ev"},
    // 47
    {"You entered information regarding the Nova Scotia home ownership savings plan. Make sure that you meet the "
     "conditions of the plan. ~e0'fam=~m'~ev",
     "Vous avez inscrit des renseignements sur le r\xE9gime d'\xE9pargne-logement de la Nouvelle-\xC9" "cosse. Assurez-vous de "
     "remplir les conditions du r\xE9gime. ~e0'fam=~m'~ev"},
    // 48
    {"The entry you made under Reserve on deemed December 31, 1995 income for a business exceeds the reserve "
     "allowed for ~yt. ~e0'fam=~m'~ev",
     "Le montant inscrit sous Provision sur le revenu r\xE9put\xE9 au 31 d\xE9" "cembre 1995 pour une entreprise d\xE9passe la "
     "provision permise pour ~yt. ~e0'fam=~m'~ev"},
    // 49
    {"Status problem",
     "Probl\xE8me de statut"},
    // 50
    {"The data entered for the allocation of your business income to multiple jurisdictions does not add up to 100 "
     "percent. ~e0'fam=~m'~ev",
     "Les donn\xE9" "es inscrites pour la r\xE9partition de votre revenu d'entreprise entre plusieurs administrations ne "
     "totalisent pas 100 pour cent. ~e0'fam=~m'~ev"},
    // 51
    {"~P automatically allocates all business income to your province of residence. If the business has a permanent "
     "establishment in another province, complete form T2203. ~e0'fam=~m'~er",
     "~P attribue automatiquement tout le revenu d'entreprise \xE0 votre province de r\xE9sidence. Si l'entreprise a un "
     "\xE9tablissement stable dans une autre province, remplissez le formulaire T2203. ~e0'fam=~m'~er"},
    // 52
    {"Your tax return requires one of the following forms, which have not yet been completed: T1135, T1141 or "
     "T1142. Complete them before you file. ~e0'fam=~m'~er",
     "Votre d\xE9" "claration exige l'un des formulaires suivants, qui n'ont pas encore \xE9t\xE9 remplis : T1135, T1141 ou "
     "T1142. Remplissez-les avant de produire votre d\xE9" "claration. ~e0'fam=~m'~er"},
    // 53
    {"The printed federal tax returns have been certified and may be filed. Check the status of the Quebec printed "
     "returns before you mail your Quebec return.",
     "Les d\xE9" "clarations f\xE9" "d\xE9rales imprim\xE9" "es ont \xE9t\xE9 homologu\xE9" "es et peuvent \xEAtre produites. V\xE9rifiez l'\xE9tat des "
     "d\xE9" "clarations du Qu\xE9" "bec imprim\xE9" "es avant de poster votre d\xE9" "claration du Qu\xE9" "bec."},
    // 54
    {"Your Quebec tax return includes forms TP-232.1 (ABIL) and/or TP-726.7 (capital gains deduction), which must "
     "be mailed with a printed return.",
     "Votre d\xE9" "claration du Qu\xE9" "bec comprend le formulaire TP-232.1 (PDTPE) ou TP-726.7 (d\xE9" "duction pour gains en "
     "capital), ou les deux, qui doivent \xEAtre post\xE9s avec une d\xE9" "claration imprim\xE9" "e."},
    // 55
    {"You overcontributed to your RRSP. The amount you are allowed to claim is limited to your deduction limit; the "
     "rest can be carried forward to a later year. ~e0'fam=~m'~ev",
     "Vous avez vers\xE9 des cotisations exc\xE9" "dentaires \xE0 votre REER. Le montant que vous pouvez d\xE9" "duire est limit\xE9 \xE0 "
     "votre plafond de d\xE9" "duction; le reste peut \xEAtre report\xE9 \xE0 une ann\xE9" "e ult\xE9rieure. ~e0'fam=~m'~ev"},
    // 56
    {"Because you entered an estimated net income amount, you cannot generate a tax return for this person. "
     "Wherever possible, you should provide the full information for all members of the family. This will enable "
     "the <i>Veltrack</i> refund analyzer to let you take full advantage of various credits, and to fully optimize "
     "your family tax situation. ~e0'fam=~m&page=P13150&field=K13150'Click here ~g for more information or to "
     "review your data.~eg",
     "Comme vous avez inscrit un revenu net estimatif, aucune d\xE9" "claration ne peut \xEAtre produite pour cette "
     "personne. Dans la mesure du possible, fournissez tous les renseignements sur chacun des membres de la "
     "famille. L'analyseur de remboursement <i>Turnwise</i> pourra ainsi vous faire profiter pleinement des divers "
     "cr\xE9" "dits et optimiser enti\xE8rement la situation fiscale de votre famille. "
     "~e0'fam=~m&page=P13150&field=K13150'Cliquez ici ~g pour plus de renseignements ou pour r\xE9viser vos donn\xE9" "es.~eg"},
    // 57
    {"The amount entered for the transfer of tuition and education expenses exceeds the amount available for "
     "transfer. ~e0'fam=~m'~ev",
     "Le montant inscrit pour le transfert des frais de scolarit\xE9 et du montant relatif aux \xE9tudes d\xE9passe le "
     "montant disponible pour le transfert. ~e0'fam=~m'~ev"},
    // 58
    {"You entered an amount for transfer of tuition and education expenses from a child, but the child has no such "
     "amounts. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant pour le transfert des frais de scolarit\xE9 et du montant relatif aux \xE9tudes d'un "
     "enfant, mais cet enfant n'a aucun montant de ce genre. ~e0'fam=~m'~ev"},
    // 59
    {"The amount entered for capital gain deferral for investment in small business exceeds the capital gain "
     "reported. ~e0'fam=~m'~ev",
     "Le montant inscrit pour le report du gain en capital pour placement dans une petite entreprise d\xE9passe le "
     "gain en capital d\xE9" "clar\xE9. ~e0'fam=~m'~ev"},
    // 60
    {"You entered an amount for RPP (registered pension plan) contribution on your T4 but no pension adjustment. "
     "Please check the slip. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de cotisation \xE0 un RPA (r\xE9gime de pension agr\xE9\xE9) sur votre feuillet T4, mais "
     "aucun facteur d'\xE9quivalence. Veuillez v\xE9rifier le feuillet. ~e0'fam=~m'~ev"},
    // 61
    {"You entered information regarding foreign property valued over $100,000 (form T1135). This form must be "
     "mailed separately. ~e0'fam=~m'~ev",
     "Vous avez inscrit des renseignements sur des biens \xE9trangers d'une valeur de plus de 100 000 $ (formulaire "
     "T1135). Ce formulaire doit \xEAtre post\xE9 s\xE9par\xE9ment. ~e0'fam=~m'~ev"},
    // 62
    {"~P ignored the amounts entered for the Portion of unused tuition and education amounts because no unused "
     "amounts are available. ~e0'fam=~m'~ev",
     "~P n'a pas tenu compte des montants inscrits pour la Partie inutilis\xE9" "e des frais de scolarit\xE9 et du montant "
     "relatif aux \xE9tudes, car aucun montant inutilis\xE9 n'est disponible. ~e0'fam=~m'~ev"},
    // 63
    {"~P reduced the amount of taxable dividends entered for the dividend tax credit to the amount shown on your "
     "slips. ~e0'fam=~m'~ev",
     "~P a r\xE9" "duit le montant des dividendes imposables inscrit pour le cr\xE9" "dit d'imp\xF4t pour dividendes au montant "
     "indiqu\xE9 sur vos feuillets. ~e0'fam=~m'~ev"},
    // 64
    {"~P limited one of the specified medical expenses you entered to the maximum allowed for that expense. "
     "~e0'fam=~m'~ev",
     "~P a limit\xE9 l'une des d\xE9penses m\xE9" "dicales d\xE9termin\xE9" "es que vous avez inscrites au maximum permis pour cette "
     "d\xE9pense. ~e0'fam=~m'~ev"},
    // 65
    {"~P has determined that you may be eligible for the school tax credit for homeowners. Enter the school taxes "
     "you paid. ~e0'fam=~m'~ev",
     "~P a d\xE9termin\xE9 que vous pourriez avoir droit au cr\xE9" "dit de taxe scolaire pour propri\xE9taires. Inscrivez les "
     "taxes scolaires que vous avez pay\xE9" "es. ~e0'fam=~m'~ev"},
    // 66
    {"You became a widow during ~yt but did not enter any data for your late spouse. ~e0'fam=~m'~ev",
     "Vous \xEAtes devenu veuf ou veuve en ~yt, mais vous n'avez inscrit aucune donn\xE9" "e pour votre conjoint d\xE9" "c\xE9" "d\xE9. "
     "~e0'fam=~m'~ev"},
    // 67
    {"The pensionable earnings entered for a T4 exceed the amount of T4 employment income. ~e0'fam=~m'~ev",
     "Les gains ouvrant droit \xE0 pension inscrits pour un feuillet T4 d\xE9passent les revenus d'emploi du feuillet. "
     "~e0'fam=~m'~ev"},
    // 68
    {"According to the date of birth entered, you were less than 16 years old at the end of ~yt. Please check your "
     "date of birth. ~e0'fam=~m'~ev",
     "Selon la date de naissance inscrite, vous aviez moins de 16 ans \xE0 la fin de ~yt. Veuillez v\xE9rifier votre date "
     "de naissance. ~e0'fam=~m'~ev"},
    // 69
    {"~P cannot claim a deduction for the child care expenses you entered because there is no earned income to "
     "deduct them from. ~e0'fam=~m'~ev",
     "~P ne peut pas d\xE9" "duire les frais de garde d'enfants que vous avez inscrits, faute de revenu gagn\xE9 duquel les "
     "d\xE9" "duire. ~e0'fam=~m'~ev"},
    // 70
    {"A discrepancy between line 208 of schedule 7 and line 208 of the T1 return was found. Please check your RRSP "
     "entries. ~e0'fam=~m'~ev",
     "Un \xE9" "cart a \xE9t\xE9 relev\xE9 entre la ligne 208 de l'annexe 7 et la ligne 208 de la d\xE9" "claration T1. Veuillez "
     "v\xE9rifier vos donn\xE9" "es sur les REER. ~e0'fam=~m'~ev"},
    // 71
    {"There is a discrepancy on your T4 between the entries for box 24 EI insurable earnings and box 14 employment "
     "income. ~e0'fam=~m'~ev",
     "Votre feuillet T4 pr\xE9sente un \xE9" "cart entre la case 24, r\xE9mun\xE9ration assurable d'AE, et la case 14, revenus "
     "d'emploi. ~e0'fam=~m'~ev"},
    // 72
    {"There is a discrepancy on your T4 between the entries for box 26 CPP/QPP pensionable earnings and box 14 "
     "employment income. ~e0'fam=~m'~ev",
     "Votre feuillet T4 pr\xE9sente un \xE9" "cart entre la case 26, gains ouvrant droit \xE0 pension du RPC ou du RRQ, et la "
     "case 14, revenus d'emploi. ~e0'fam=~m'~ev"},
    // 73
    {"You stated that this person had no income, or entered an estimated amount which appears too low. ~P has "
     "calculated that this person should have received an old age security (OAS) pension amount of %s. "
     "~e0'fam=~m&page=P13150*&field=K13150G0'~ev.",
     "Vous avez indiqu\xE9 que cette personne n'avait aucun revenu, ou vous avez inscrit un montant estimatif qui "
     "semble trop bas. ~P a calcul\xE9 que cette personne aurait d\xFB recevoir une pension de la s\xE9" "curit\xE9 de la "
     "vieillesse (SV) de %s. ~e0'fam=~m&page=P13150*&field=K13150G0'~ev."},
    // 74
    {"You are claiming an Ontario credit for the self-employed as a member of a partnership. Please check the "
     "partnership's information. ~e0'fam=~m'~ev",
     "Vous demandez un cr\xE9" "dit de l'Ontario pour travailleurs autonomes \xE0 titre d'associ\xE9 d'une soci\xE9t\xE9 de "
     "personnes. Veuillez v\xE9rifier les renseignements sur la soci\xE9t\xE9. ~e0'fam=~m'~ev"},
    // 75
    {"Your contributions to your Ontario home ownership savings plan (or to your spouse's) exceed the annual "
     "maximum. ~e0'fam=~m'~ev",
     "Vos cotisations \xE0 votre r\xE9gime d'\xE9pargne-logement de l'Ontario (ou \xE0 celui de votre conjoint) d\xE9passent le "
     "maximum annuel. ~e0'fam=~m'~ev"},
    // 76
    {"Your contributions to your Nova Scotia home ownership savings plan (or to your spouse's) exceed the annual "
     "maximum. ~e0'fam=~m'~ev",
     "Vos cotisations \xE0 votre r\xE9gime d'\xE9pargne-logement de la Nouvelle-\xC9" "cosse (ou \xE0 celui de votre conjoint) "
     "d\xE9passent le maximum annuel. ~e0'fam=~m'~ev"},
    // 77
    {"You entered an amount as unused RRSP contributions from ~yp. Please check it against your notice of "
     "assessment. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de cotisations inutilis\xE9" "es \xE0 un REER de ~yp. Veuillez le comparer \xE0 votre avis "
     "de cotisation. ~e0'fam=~m'~ev"},
    // 78
    {"You entered an amount as unused spousal RRSP contribution from ~yp. Please check it against your notice of "
     "assessment. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de cotisations inutilis\xE9" "es \xE0 un REER au profit du conjoint de ~yp. Veuillez le "
     "comparer \xE0 votre avis de cotisation. ~e0'fam=~m'~ev"},
    // 79
    {"You are claiming a Small business investment tax credit to which you are not entitled in your province of "
     "residence. ~e0'fam=~m'~ev",
     "Vous demandez un cr\xE9" "dit d'imp\xF4t pour placement dans une petite entreprise auquel vous n'avez pas droit dans "
     "votre province de r\xE9sidence. ~e0'fam=~m'~ev"},
    // 80
    {"You entered an amount within a T5013 or T5013(US) box 31 but have not included an entry on line 122 or 126. "
     "~e0'fam=~m&page=G92E4*&field=K12490G4BE2'~ev.",
     "Vous avez inscrit un montant \xE0 la case 31 d'un feuillet T5013 ou T5013(US), mais vous n'avez rien inscrit \xE0 "
     "la ligne 122 ou 126. ~e0'fam=~m&page=G92E4*&field=K12490G4BE2'~ev."},
    // 81
    {"You are claiming a loss on line 122 or line 126 derived from a T5013 or T5013(US) slip, but have not entered an "
     "amount for box 31 on the T5013 or T5013(US). ~e0'fam=~m&page=G92E4*&field=K12490G4BE2'~ev.",
     "Vous d\xE9" "duisez une perte \xE0 la ligne 122 ou 126 provenant d'un feuillet T5013 ou T5013(US), mais vous "
     "n'avez pas inscrit de montant \xE0 la case 31 du feuillet T5013 ou T5013(US). "
     "~e0'fam=~m&page=G92E4*&field=K12490G4BE2'~ev."},
    // 82
    {"You entered farming losses on a T5013 or T5013(US); all farming losses are restricted and can only be applied "
     "against farming income. If farming is your primary source of income, answer <i>No</i> to the question <i>Are "
     "you a hobby farmer?</i> on the <i>Self-employment income</i> gateway. "
     "~e0'fam=~m&gate=Q2BUS&page=P12116*&field=K12116G0'~ef.",
     "Vous avez inscrit des pertes agricoles sur un feuillet T5013 ou T5013(US); toutes les pertes agricoles sont "
     "restreintes et ne peuvent \xEAtre d\xE9" "duites que d'un revenu agricole. Si l'agriculture est votre principale "
     "source de revenus, r\xE9pondez <i>Non</i> \xE0 la question <i>\xCAtes-vous un agriculteur amateur?</i> de la "
     "passerelle <i>Revenus de travail autonome</i>. ~e0'fam=~m&gate=Q2BUS&page=P12116*&field=K12116G0'~ef."},
    // 83
    {"The federal surtax calculated on line 10 of form T2203 for income earned in more than one jurisdiction has "
     "been added to your federal tax. ~e0'fam=~m'~ev",
     "La surtaxe f\xE9" "d\xE9rale calcul\xE9" "e \xE0 la ligne 10 du formulaire T2203 pour le revenu gagn\xE9 dans plus d'une "
     "administration a \xE9t\xE9 ajout\xE9" "e \xE0 votre imp\xF4t f\xE9" "d\xE9ral. ~e0'fam=~m'~ev"},
    // 84
    {"Please verify the amount entered for labour-sponsored venture capital corporation credits. ~e0'fam=~m'~ev",
     "Veuillez v\xE9rifier le montant inscrit pour les cr\xE9" "dits relatifs \xE0 une soci\xE9t\xE9 \xE0 capital de risque de "
     "travailleurs. ~e0'fam=~m'~ev"},
    // 85
    {"You have overridden the allocation of a dependant between the family head and the spouse. ~e0'fam=~m'~er",
     "Vous avez modifi\xE9 l'attribution d'une personne \xE0 charge entre le chef de famille et le conjoint. "
     "~e0'fam=~m'~er"},
    // 86
    {"You have to provide a valid email address to ensure that your notice of assessment can be sent to you "
     "electronically. ~e0'fam=~m'~ef",
     "Vous devez fournir une adresse \xE9lectronique valide pour que votre avis de cotisation puisse vous \xEAtre "
     "transmis \xE9lectroniquement. ~e0'fam=~m'~ef"},
    // 87
    {"~P limited the age amount entered to the maximum allowable. ~e0'fam=~m'~ev",
     "~P a limit\xE9 le montant en raison de l'\xE2ge inscrit au maximum admissible. ~e0'fam=~m'~ev"},
    // 88
    {"~P limited the pension income amount entered to the maximum allowable. ~e0'fam=~m'~ev",
     "~P a limit\xE9 le montant pour revenu de pension inscrit au maximum admissible. ~e0'fam=~m'~ev"},
    // 89
    {"~P limited the disability amount entered to the maximum allowable. ~e0'fam=~m'~ev",
     "~P a limit\xE9 le montant pour personnes handicap\xE9" "es inscrit au maximum admissible. ~e0'fam=~m'~ev"},
    // 90
    {"~P limited the tuition and education amounts entered to the maximum allowable. ~e0'fam=~m'~ev",
     "~P a limit\xE9 les frais de scolarit\xE9 et le montant relatif aux \xE9tudes inscrits au maximum admissible. "
     "~e0'fam=~m'~ev"},
    // 91
    {"~P limited the senior supplementary amount entered to the maximum allowable. ~e0'fam=~m'~ev",
     "~P a limit\xE9 le montant compl\xE9mentaire pour personnes \xE2g\xE9" "es inscrit au maximum admissible. ~e0'fam=~m'~ev"},
    // 92
    {"If you plan to file by paper, enter your spouse's name to ensure that it appears on your return. "
     "~e0'fam=~m'~ef",
     "Si vous comptez produire une d\xE9" "claration papier, inscrivez le nom de votre conjoint pour qu'il figure dans "
     "votre d\xE9" "claration. ~e0'fam=~m'~ef"},
    // 93
    {"You must enter a name to be able to generate a tax return. ~e0'fam=~m'~ef",
     "Vous devez inscrire un nom pour pouvoir produire une d\xE9" "claration. ~e0'fam=~m'~ef"},
    // 94
    {"Based on the federal guide, you may not transfer any unused amounts to your spouse because you were living "
     "apart at the end of the year. ~e0'fam=~m'~ev",
     "Selon le guide f\xE9" "d\xE9ral, vous ne pouvez transf\xE9rer aucun montant inutilis\xE9 \xE0 votre conjoint parce que vous "
     "viviez s\xE9par\xE9s \xE0 la fin de l'ann\xE9" "e. ~e0'fam=~m'~ev"},
    // 95
    {"You indicated in the T4 entry page that you are exempt from paying EI premiums but you entered EI premiums. "
     "~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 \xE0 la page du feuillet T4 que vous \xEAtes exempt\xE9 de cotiser \xE0 l'AE, mais vous avez inscrit "
     "des cotisations d'AE. ~e0'fam=~m'~ev"},
    // 96
    {"You indicated in the T4 entry page that you are exempt from paying CPP contributions but you entered CPP "
     "contributions. ~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 \xE0 la page du feuillet T4 que vous \xEAtes exempt\xE9 de cotiser au RPC, mais vous avez inscrit "
     "des cotisations au RPC. ~e0'fam=~m'~ev"},
    // 97
    {"You indicated in the T4 entry page that you are exempt from paying QPP contributions but you entered QPP "
     "contributions. ~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 \xE0 la page du feuillet T4 que vous \xEAtes exempt\xE9 de cotiser au RRQ, mais vous avez inscrit "
     "des cotisations au RRQ. ~e0'fam=~m'~ev"},
    // 98
    {"You indicated in the T4 entry page that you are exempt from paying EI premiums but you entered EI insurable "
     "earnings. ~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 \xE0 la page du feuillet T4 que vous \xEAtes exempt\xE9 de cotiser \xE0 l'AE, mais vous avez inscrit "
     "une r\xE9mun\xE9ration assurable d'AE. ~e0'fam=~m'~ev"},
    // 99
    {"You are not eligible for the northern residents deduction because the number of days you lived in a "
     "prescribed zone is less than six consecutive months. ~e0'fam=~m'~ev",
     "Vous n'avez pas droit \xE0 la d\xE9" "duction pour les habitants de r\xE9gions \xE9loign\xE9" "es parce que la p\xE9riode pendant "
     "laquelle vous avez habit\xE9 une zone vis\xE9" "e est inf\xE9rieure \xE0 six mois cons\xE9" "cutifs. ~e0'fam=~m'~ev"},
    // 100
    {"T1273 Section 8: Column h (transfers in) should match column i (transfers out) in total. ~e0'fam=~m'~ev",
     "T1273, section 8 : le total de la colonne h (transferts re\xE7us) devrait \xEAtre \xE9gal \xE0 celui de la colonne i "
     "(transferts effectu\xE9s). ~e0'fam=~m'~ev"},
    // 101
    {"Your are not eligible for the Newfoundland and Labrador seniors' benefit because of your age. ~e0'fam=~m'~ev",
     "Vous n'avez pas droit \xE0 la prestation pour personnes \xE2g\xE9" "es de Terre-Neuve-et-Labrador en raison de votre \xE2ge. "
     "~e0'fam=~m'~ev"},
    // 102
    {"You entered a percentage of less than 1% for box 14 of the T5007 slip. Please check the entry. ~e0'fam=~m'~ev",
     "Vous avez inscrit un pourcentage inf\xE9rieur \xE0 1 % \xE0 la case 14 du feuillet T5007. Veuillez v\xE9rifier ce "
     "renseignement. ~e0'fam=~m'~ev"},
    // 103
    {"You entered an amount of unused low-income tax reduction transferred from your spouse, but your spouse has no "
     "such amount. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de r\xE9" "duction d'imp\xF4t pour faible revenu inutilis\xE9" "e transf\xE9r\xE9" "e de votre conjoint, "
     "mais votre conjoint n'a aucun montant de ce genre. ~e0'fam=~m'~ev"},
    // 104
    {"You indicated that your spouse is not a Canadian resident and that on December 31 ~yt your spouse had no net "
     "income. Please check your spouse's world income. ~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 que votre conjoint ne r\xE9side pas au Canada et qu'il n'avait aucun revenu net au 31 d\xE9" "cembre "
     "~yt. Veuillez v\xE9rifier le revenu mondial de votre conjoint. ~e0'fam=~m'~ev"},
    // 105
    {"You indicated that your spouse is not a Canadian resident and that on December 31 ~yt your spouse had net "
     "income. Enter your spouse's world net income for the spouse amount. ~e0'fam=~m'~ev",
     "Vous avez indiqu\xE9 que votre conjoint ne r\xE9side pas au Canada et qu'il avait un revenu net au 31 d\xE9" "cembre ~yt. "
     "Inscrivez le revenu net mondial de votre conjoint aux fins du montant pour conjoint. ~e0'fam=~m'~ev"},
    // 106
    {"~P limited the amount claimed on line 5816 to the maximum allowed for your province. ~e0'fam=~m'~ev",
     "~P a limit\xE9 le montant demand\xE9 \xE0 la ligne 5816 au maximum permis pour votre province. ~e0'fam=~m'~ev"},
    // 107
    {"You entered an amount of OAS net supplement received on a T4A(OAS) but the amount seems high for your income. "
     "Please check the slip. ~e0'fam=~m'~ev",
     "Vous avez inscrit un montant de suppl\xE9ments f\xE9" "d\xE9raux nets re\xE7us sur un feuillet T4A(OAS), mais ce montant "
     "semble \xE9lev\xE9 compte tenu de votre revenu. Veuillez v\xE9rifier le feuillet. ~e0'fam=~m'~ev"},
    // 108
    {"You entered your client's Quebec access code. If you are efiling this return, check that it is the code the "
     "client received from Revenu Qu\xE9" "bec. ~e0'fam=~m'~ev",
     "Vous avez inscrit le code d'acc\xE8s du Qu\xE9" "bec de votre client. Si vous transmettez cette d\xE9" "claration par voie "
     "\xE9lectronique, v\xE9rifiez qu'il s'agit bien du code que le client a re\xE7u de Revenu Qu\xE9" "bec. ~e0'fam=~m'~ev"},
    // 109
    {"~P determined that is was more advantageous to claim the work premium on your return rather than on your "
     "spouse's. ~e0'fam=~m'~er",
     "~P a d\xE9termin\xE9 qu'il \xE9tait plus avantageux de demander la prime au travail dans votre d\xE9" "claration plut\xF4t que "
     "dans celle de votre conjoint. ~e0'fam=~m'~er"},
    // 110
    {"~P determined that is was more advantageous to claim the work premium on your spouse's return rather than on "
     "yours. ~e0'fam=~m'~er",
     "~P a d\xE9termin\xE9 qu'il \xE9tait plus avantageux de demander la prime au travail dans la d\xE9" "claration de votre "
     "conjoint plut\xF4t que dans la v\xF4tre. ~e0'fam=~m'~er"},
    // end row
    {"DMW_E",
     "DMW_F"},
};

// NetFile refusal reasons. This one table serves two counter sets: EfileReasons holds 2 * (166 +
// 1) = 334 counters, so a new row lengthens both sets, and the second set starts 167 counters
// after the first. FillTestCounters raises the first set only. Some texts repeat a warning, such
// as row 33 here and DMW row 4, or row 124 and DMW row 15, but each has its own counter, so
// changing or raising one leaves the other as it was. No row takes an argument; the percent sign
// in row 140 is plain text.
const MessageRow DMF[kDmfRows + 1] = {
    // 0
    {"Your SIN (social insurance number) is missing or invalid. ~e0'fam=~m'~ef",
     "Votre NAS (num\xE9ro d'assurance sociale) est manquant ou invalide. ~e0'fam=~m'~ef"},
    // 1
    {"Your spouse's SIN (social insurance number) is not valid. ~e0'fam=~m'~ef",
     "Le NAS (num\xE9ro d'assurance sociale) de votre conjoint n'est pas valide. ~e0'fam=~m'~ef"},
    // 2
    {"You are bankrupt.",
     "Vous \xEAtes failli."},
    // 3
    {"This person is deceased.",
     "Cette personne est d\xE9" "c\xE9" "d\xE9" "e."},
    // 4
    {"Your mailing address is outside of Canada.",
     "Votre adresse postale est \xE0 l'ext\xE9rieur du Canada."},
    // 5
    {"You are a non-resident or deemed resident, or you immigrated or emigrated in ~yt.",
     "Vous \xEAtes non-r\xE9sident ou r\xE9sident r\xE9put\xE9, ou vous avez immigr\xE9 ou \xE9migr\xE9 en ~yt."},
    // 6
    {"You are reporting business income from multiple jurisdictions.",
     "Vous d\xE9" "clarez un revenu d'entreprise provenant de plusieurs administrations."},
    // 7
    {"You are claiming a spousal amount (line 303) with respect to an individual who was not resident in Canada.",
     "Vous demandez le montant pour conjoint (ligne 303) \xE0 l'\xE9gard d'une personne qui ne r\xE9sidait pas au Canada."},
    // 8
    {"You are claiming a dependant amount with respect to an individual who does not live in Canada.",
     "Vous demandez un montant pour personne \xE0 charge \xE0 l'\xE9gard d'une personne qui n'habite pas au Canada."},
    // 9
    {"A deduction associated with code 7, 11, 15, or 18 is being claimed on line 256.",
     "Une d\xE9" "duction associ\xE9" "e au code 7, 11, 15 ou 18 est demand\xE9" "e \xE0 la ligne 256."},
    // 10
    {"You have an amount of lump-sum pension accrued to December 1971.",
     "Vous avez un montant de pension forfaitaire accumul\xE9 jusqu'en d\xE9" "cembre 1971."},
    // 11
    {"The address of your business or rental property is incomplete. ~e0'fam=~m'~ef",
     "L'adresse de votre entreprise ou de votre immeuble locatif est incompl\xE8te. ~e0'fam=~m'~ef"},
    // 12
    {"You must answer the question regarding the National register of electors. ~e0'fam=~m'~ef",
     "Vous devez r\xE9pondre \xE0 la question concernant le Registre national des \xE9lecteurs. ~e0'fam=~m'~ef"},
    // 13
    {"You are claiming an Alberta royalty tax rebate or stock savings plan credit.",
     "Vous demandez un remboursement d'imp\xF4t sur les redevances de l'Alberta ou un cr\xE9" "dit pour r\xE9gime d'\xE9pargne en "
     "actions."},
    // 14
    {"You are claiming a dependant aged 18 or over who does not have a valid SIN (social insurance number). "
     "~e0'fam=~m'~ef",
     "Vous demandez un montant pour une personne \xE0 charge de 18 ans ou plus qui n'a pas de NAS (num\xE9ro d'assurance "
     "sociale) valide. ~e0'fam=~m'~ef"},
    // 15
    {"This return has already been transmitted using NetFile and accepted. Any change must be sent as an adjustment "
     "request.",
     "Cette d\xE9" "claration a d\xE9j\xE0 \xE9t\xE9 transmise par Imp\xF4tNet et accept\xE9" "e. Toute modification doit faire l'objet d'une "
     "demande de redressement."},
    // 16
    {"You are reporting foreign taxes paid to more than one country.",
     "Vous d\xE9" "clarez de l'imp\xF4t \xE9tranger pay\xE9 \xE0 plus d'un pays."},
    // 17
    {"You entered a SIN (social insurance number) which begins with 0. ~e0'fam=~m'~ef",
     "Vous avez inscrit un NAS (num\xE9ro d'assurance sociale) qui commence par 0. ~e0'fam=~m'~ef"},
    // 18
    {"You are reporting more than 6 business schedules, T777, and TL2 forms in total.",
     "Vous d\xE9" "clarez en tout plus de 6 \xE9tats des r\xE9sultats d'entreprise et formulaires T777 et TL2."},
    // 19
    {"You did not enter a NAICS (North American industry classification system) code for a business. ~e0'fam=~m'~ef",
     "Vous n'avez pas inscrit de code SCIAN (Syst\xE8me de classification des industries de l'Am\xE9rique du Nord) pour "
     "une entreprise. ~e0'fam=~m'~ef"},
    // 20
    {"You are claiming a foreign business tax credit.",
     "Vous demandez un cr\xE9" "dit pour imp\xF4t \xE9tranger sur le revenu tir\xE9 d'une entreprise."},
    // 21
    {"Your address is incomplete. Be sure to indicate the street, city, province and postal code. ~e0'fam=~m'~ef",
     "Votre adresse est incompl\xE8te. Assurez-vous d'indiquer la rue, la ville, la province et le code postal. "
     "~e0'fam=~m'~ef"},
    // 22
    {"You are claiming an overseas employment tax credit.",
     "Vous demandez le cr\xE9" "dit d'imp\xF4t pour emploi \xE0 l'\xE9tranger."},
    // 23
    {"You have no income to report. If you wish to use NetFile, the CRA requires at least one amount of income on "
     "your return.",
     "Vous n'avez aucun revenu \xE0 d\xE9" "clarer. Pour utiliser Imp\xF4tNet, l'ARC exige au moins un montant de revenu dans "
     "votre d\xE9" "claration."},
    // 24
    {"You are reporting both exempt and non exempt Indian business income.",
     "Vous d\xE9" "clarez \xE0 la fois un revenu d'entreprise d'Indien exon\xE9r\xE9 et non exon\xE9r\xE9."},
    // 25
    {"The name and SIN (social insurance number) of your ex-spouse are required. ~e0'fam=~m'~ef",
     "Le nom et le NAS (num\xE9ro d'assurance sociale) de votre ex-conjoint sont requis. ~e0'fam=~m'~ef"},
    // 26
    {"The efile setup is incomplete.",
     "La configuration de la transmission \xE9lectronique est incompl\xE8te."},
    // 27
    {"An amount for more than 6 children is being claimed in Section 1 or 2 of the Quebec child care expenses form.",
     "Un montant pour plus de 6 enfants est demand\xE9 \xE0 la section 1 ou 2 du formulaire du Qu\xE9" "bec sur les frais de "
     "garde d'enfants."},
    // 28
    {"You are claiming retroactive payments (TP-766.2).",
     "Vous demandez l'\xE9talement de paiements r\xE9troactifs (TP-766.2)."},
    // 29
    {"You entered too many CCA classes for a business (maximum of 6) or a rental property (maximum of 6).",
     "Vous avez inscrit trop de cat\xE9gories de DPA pour une entreprise (maximum de 6) ou un immeuble locatif "
     "(maximum de 6)."},
    // 30
    {"The birthdate of your ex-spouse is required. ~e0'fam=~m'~ef",
     "La date de naissance de votre ex-conjoint est requise. ~e0'fam=~m'~ef"},
    // 31
    {"To be able to use NetFile, please contact the CRA to inform them of your change of marital status.",
     "Pour pouvoir utiliser Imp\xF4tNet, veuillez communiquer avec l'ARC pour l'informer de votre changement d'\xE9tat "
     "civil."},
    // 32
    {"You used line overrides.",
     "Vous avez modifi\xE9 directement des lignes de la d\xE9" "claration."},
    // 33
    {"You entered the same SIN (social insurance number) for yourself and your spouse. ~e0'fam=~m'~ef",
     "Vous avez inscrit le m\xEAme NAS (num\xE9ro d'assurance sociale) pour vous et pour votre conjoint. ~e0'fam=~m'~ef"},
    // 34
    {"You reported capital gains on gifts of capital property.",
     "Vous avez d\xE9" "clar\xE9 des gains en capital sur des dons de biens en immobilisation."},
    // 35
    {"You made more than 4 additional livestock entries (other) in Section 8 of your CAIS form.",
     "Vous avez fait plus de 4 inscriptions suppl\xE9mentaires de b\xE9tail (autre) \xE0 la section 8 de votre formulaire du "
     "PCSRA."},
    // 36
    {"You are claiming a disability amount for the first time.",
     "Vous demandez le montant pour personnes handicap\xE9" "es pour la premi\xE8re fois."},
    // 37
    {"You entered an invalid NAICS (North American industry classification system) code. ~e0'fam=~m'~ef",
     "Vous avez inscrit un code SCIAN (Syst\xE8me de classification des industries de l'Am\xE9rique du Nord) invalide. "
     "~e0'fam=~m'~ef"},
    // 38
    {"You are filing a TP80.1 form for a farming or fishing business.",
     "Vous produisez un formulaire TP-80.1 pour une entreprise agricole ou de p\xEA" "che."},
    // 39
    {"You are reporting more than 9 sources of self-employment or rental income.",
     "Vous d\xE9" "clarez plus de 9 sources de revenus de travail autonome ou de location."},
    // 40
    {"You are filing a T1273 form and there are more than 8 occurrences of an item in one of its sections.",
     "Vous produisez un formulaire T1273 et l'un de ses \xE9l\xE9ments figure plus de 8 fois dans une section."},
    // 41
    {"You are claiming more than 3 other dependants (schedule A, part B).",
     "Vous demandez un montant pour plus de 3 autres personnes \xE0 charge (annexe A, partie B)."},
    // 42
    {"Amounts are being transferred from more than 2 infirm dependants (schedule A, part C).",
     "Des montants sont transf\xE9r\xE9s de plus de 2 personnes \xE0 charge atteintes d'une d\xE9" "ficience (annexe A, partie C)."},
    // 43
    {"You entered a business or rental property with more than 4 partners.",
     "Vous avez inscrit une entreprise ou un immeuble locatif comptant plus de 4 associ\xE9s."},
    // 44
    {"The tax return you are filing is an amended return.",
     "La d\xE9" "claration que vous produisez est une d\xE9" "claration modifi\xE9" "e."},
    // 45
    {"You are filing a tax return for the first time.",
     "Vous produisez une d\xE9" "claration de revenus pour la premi\xE8re fois."},
    // 46
    {"You designated a RRSP (registered retirement savings plan) contribution as a repayment under the Home Buyers' "
     "Plan or the Lifelong Learning Plan.",
     "Vous avez d\xE9sign\xE9 une cotisation \xE0 un REER (r\xE9gime enregistr\xE9 d'\xE9pargne-retraite) comme remboursement dans le "
     "cadre du R\xE9gime d'accession \xE0 la propri\xE9t\xE9 ou du R\xE9gime d'encouragement \xE0 l'\xE9" "ducation permanente."},
    // 47
    {"You are claiming labour costs with respect to a farming or fishing business.",
     "Vous d\xE9" "duisez des frais de main-d'oeuvre \xE0 l'\xE9gard d'une entreprise agricole ou de p\xEA" "che."},
    // 48
    {"You entered more than 13 labour costs items with respect to a business.",
     "Vous avez inscrit plus de 13 postes de frais de main-d'oeuvre \xE0 l'\xE9gard d'une entreprise."},
    // 49
    {"You entered commission income on a T4A slip. Please enter the amount as self-employment commission income. "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit des commissions sur un feuillet T4A. Veuillez inscrire ce montant comme revenu de "
     "commissions d'un travail autonome. ~e0'fam=~m'~ef"},
    // 50
    {"You entered a negative amount for business expenses. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant n\xE9gatif pour des d\xE9penses d'entreprise. ~e0'fam=~m'~ef"},
    // 51
    {"You entered business partner income or adjustments.",
     "Vous avez inscrit un revenu ou des rajustements d'associ\xE9 d'une entreprise."},
    // 52
    {"Certain amounts exceed the maximum allowed for electronic filing.",
     "Certains montants d\xE9passent le maximum permis pour la transmission \xE9lectronique."},
    // 53
    {"You entered an allowance for motor vehicle expenses.",
     "Vous avez inscrit une allocation pour frais de v\xE9hicule \xE0 moteur."},
    // 54
    {"You entered a rental property without any relevant data. ~e0'fam=~m'~ef",
     "Vous avez inscrit un immeuble locatif sans aucune donn\xE9" "e pertinente. ~e0'fam=~m'~ef"},
    // 55
    {"You entered a rental property with an invalid Canadian address. ~e0'fam=~m'~ef",
     "Vous avez inscrit un immeuble locatif dont l'adresse canadienne est invalide. ~e0'fam=~m'~ef"},
    // 56
    {"Amounts are being transferred from more than one infirm dependant.",
     "Des montants sont transf\xE9r\xE9s de plus d'une personne \xE0 charge atteinte d'une d\xE9" "ficience."},
    // 57
    {"You entered information that is used to start or change the direct deposit of your refund.",
     "Vous avez inscrit des renseignements servant \xE0 demander ou \xE0 modifier le d\xE9p\xF4t direct de votre remboursement."},
    // 58
    {"Your name has changed during the tax year.",
     "Votre nom a chang\xE9 au cours de l'ann\xE9" "e d'imposition."},
    // 59
    {"You are claiming Indian exempt farming income for NISA purposes.",
     "Vous d\xE9" "clarez un revenu agricole d'Indien exon\xE9r\xE9 aux fins du CSRN."},
    // 60
    {"You are reporting a business reserve with respect to a business which ceased operations during the year.",
     "Vous d\xE9" "clarez une provision \xE0 l'\xE9gard d'une entreprise qui a cess\xE9 ses activit\xE9s au cours de l'ann\xE9" "e."},
    // 61
    {"You entered more than 12 items of child care expenses for this family.",
     "Vous avez inscrit plus de 12 postes de frais de garde d'enfants pour cette famille."},
    // 62
    {"You received a qualifying retroactive lump-sum payment per form T1198.",
     "Vous avez re\xE7u un paiement forfaitaire r\xE9troactif admissible selon le formulaire T1198."},
    // 63
    {"Your tax return contains negative entries on lines where they are not allowed. ~e0'fam=~m'~ef",
     "Votre d\xE9" "claration contient des montants n\xE9gatifs \xE0 des lignes o\xF9 ils ne sont pas permis. ~e0'fam=~m'~ef"},
    // 64
    {"You are claiming provincial credits with respect to provinces other than your province of residence.",
     "Vous demandez des cr\xE9" "dits provinciaux \xE0 l'\xE9gard de provinces autres que votre province de r\xE9sidence."},
    // 65
    {"Your EI (employment insurance) premiums exceed your EI insurable earnings. ~e0'fam=~m'~ef",
     "Vos cotisations d'AE (assurance-emploi) d\xE9passent votre r\xE9mun\xE9ration assurable d'AE. ~e0'fam=~m'~ef"},
    // 66
    {"Your CPP or QPP (Canada or Quebec Pension Plan) contributions exceed your pensionable earnings. ~e0'fam=~m'~ef",
     "Vos cotisations au RPC ou au RRQ (R\xE9gime de pensions du Canada ou R\xE9gime de rentes du Qu\xE9" "bec) d\xE9passent vos "
     "gains ouvrant droit \xE0 pension. ~e0'fam=~m'~ef"},
    // 67
    {"You are claiming the CCA (capital cost allowance) on films and/or video productions.",
     "Vous demandez la DPA (d\xE9" "duction pour amortissement) sur des films ou des productions vid\xE9o."},
    // 68
    {"The amount of logging tax paid that you entered is greater than or equal to your income from logging "
     "operations.",
     "Le montant d'imp\xF4t sur les op\xE9rations foresti\xE8res pay\xE9 que vous avez inscrit est sup\xE9rieur ou \xE9gal \xE0 votre "
     "revenu tir\xE9 d'op\xE9rations foresti\xE8res."},
    // 69
    {"The government is no longer accepting electronically filed tax returns for this tax year.",
     "Le gouvernement n'accepte plus les d\xE9" "clarations transmises par voie \xE9lectronique pour cette ann\xE9" "e "
     "d'imposition."},
    // 70
    {"This version of ~p does not support NetFile. Please update the software to the latest version.",
     "Cette version du logiciel ne prend pas en charge Imp\xF4tNet. Veuillez mettre \xE0 jour ~p."},
    // 71
    {"You must enter a valid home or business phone number. Include the area code. ~e0'fam=~m'~ef",
     "Vous devez inscrire un num\xE9ro de t\xE9l\xE9phone valide \xE0 la maison ou au travail. Indiquez l'indicatif r\xE9gional. "
     "~e0'fam=~m'~ef"},
    // 72
    {"Enter the name and/or SIN of the related party. ~e0'fam=~m'~ef",
     "Inscrivez le nom ou le NAS de la personne li\xE9" "e, ou les deux. ~e0'fam=~m'~ef"},
    // 73
    {"You are claiming CCA at the partner level.",
     "Vous demandez la DPA au niveau de l'associ\xE9."},
    // 74
    {"Your spouse has no income to report. If you wish to use NetFile, the CRA requires your spouse's net income to "
     "be entered as zero on your return. ~e0'fam=~m'~ef",
     "Votre conjoint n'a aucun revenu \xE0 d\xE9" "clarer. Pour utiliser Imp\xF4tNet, l'ARC exige que le revenu net de votre "
     "conjoint soit inscrit comme nul dans votre d\xE9" "claration. ~e0'fam=~m'~ef"},
    // 75
    {"The alternative address option is not available for discounted returns.",
     "L'option d'adresse de rechange n'est pas offerte pour les d\xE9" "clarations \xE0 prix r\xE9" "duit."},
    // 76
    {"You did not enter the name, SIN, or birthdate of the infirm or elderly dependant. ~e0'fam=~m'~ef",
     "Vous n'avez pas inscrit le nom, le NAS ou la date de naissance de la personne \xE0 charge \xE2g\xE9" "e ou atteinte d'une "
     "d\xE9" "ficience. ~e0'fam=~m'~ef"},
    // 77
    {"You entered foreign rental income without providing the details on the foreign property. ~e0'fam=~m'~ef",
     "Vous avez inscrit des revenus de location \xE9trangers sans fournir le d\xE9tail du bien \xE9tranger. ~e0'fam=~m'~ef"},
    // 78
    {"You entered information regarding foreign rental income without entering the country. ~e0'fam=~m'~ef",
     "Vous avez inscrit des renseignements sur des revenus de location \xE9trangers sans inscrire le pays. "
     "~e0'fam=~m'~ef"},
    // 79
    {"The province of your rental property or self-employment was not the same as your province of residence.",
     "La province de votre immeuble locatif ou de votre travail autonome n'\xE9tait pas votre province de r\xE9sidence."},
    // 80
    {"You are missing a valid <i>partnership's filer identification number</i> or <i>tax shelter identification "
     "number</i> from the entry for a T5013 or T5013(US). ~e0'fam=~m&page=G92E4*&field=K12478G4'~ef.",
     "Il vous manque un <i>num\xE9ro d'identification de d\xE9" "clarant de soci\xE9t\xE9 de personnes</i> ou un "
     "<i>num\xE9ro d'inscription d'abri fiscal</i> valide dans l'entr\xE9" "e d'un feuillet T5013 ou T5013(US). "
     "~e0'fam=~m&page=G92E4*&field=K12478G4'~ef."},
    // 81
    {"There is a claim for CPP overpayment without an amount for T4 pensionable earnings.",
     "Un paiement en trop de cotisations au RPC est demand\xE9 sans montant de gains ouvrant droit \xE0 pension sur un "
     "feuillet T4."},
    // 82
    {"An entry at field 6521 (from form T1212, Statement of deferred stock option benefits) was made.",
     "Un montant a \xE9t\xE9 inscrit au champ 6521 (formulaire T1212, \xC9tat des avantages li\xE9s \xE0 des options d'achat de "
     "titres diff\xE9r\xE9s)."},
    // 83
    {"You are making a gift of shares acquired under a stock option plan.",
     "Vous faites un don d'actions acquises dans le cadre d'un r\xE9gime d'options d'achat de titres."},
    // 84
    {"You must file a TP-64.3 (General employment conditions) form if you are claiming employment expenses.",
     "Vous devez produire le formulaire TP-64.3 (Conditions g\xE9n\xE9rales d'emploi) si vous d\xE9" "duisez des d\xE9penses "
     "d'emploi."},
    // 85
    {"You entered information for more than one TP-59 (employment expenses) form.",
     "Vous avez inscrit des renseignements pour plus d'un formulaire TP-59 (d\xE9penses d'emploi)."},
    // 86
    {"You entered information for more than one TP-78 (musician or forestry worker) form.",
     "Vous avez inscrit des renseignements pour plus d'un formulaire TP-78 (musicien ou travailleur forestier)."},
    // 87
    {"A preliminary version of form T1163 has been completed.",
     "Une version pr\xE9liminaire du formulaire T1163 a \xE9t\xE9 remplie."},
    // 88
    {"You are reporting income from an international organization.",
     "Vous d\xE9" "clarez un revenu provenant d'une organisation internationale."},
    // 89
    {"Child care expenses are being claimed for more than 6 children on form T778.",
     "Des frais de garde d'enfants sont demand\xE9s pour plus de 6 enfants sur le formulaire T778."},
    // 90
    {"You entered a SIN (social insurance number) which begins with 9.",
     "Vous avez inscrit un NAS (num\xE9ro d'assurance sociale) qui commence par 9."},
    // 91
    {"You are claiming the Saskatchewan royalty tax rebate.",
     "Vous demandez le remboursement d'imp\xF4t sur les redevances de la Saskatchewan."},
    // 92
    {"The TP-59 includes more than one vehicle. Consolidate information.",
     "Le formulaire TP-59 comprend plus d'un v\xE9hicule. Regroupez les renseignements."},
    // 93
    {"The spouse's date of birth is required on the spouse's basic information page. ~e0'fam=~m'~ef",
     "La date de naissance du conjoint est requise \xE0 la page des renseignements de base du conjoint. ~e0'fam=~m'~ef"},
    // 94
    {"You are claiming a BC royalty and deemed income rebate or addition to tax payable.",
     "Vous demandez un remboursement d'imp\xF4t de la Colombie-Britannique sur les redevances et le revenu r\xE9put\xE9, ou "
     "un ajout \xE0 l'imp\xF4t \xE0 payer."},
    // 95
    {"You are reporting foreign business income.",
     "Vous d\xE9" "clarez un revenu d'entreprise \xE9tranger."},
    // 96
    {"The name of the partner is required. ~e0'fam=~m'~ef",
     "Le nom de l'associ\xE9 est requis. ~e0'fam=~m'~ef"},
    // 97
    {"You entered information for more than one TP-78 form (apprentice mechanics).",
     "Vous avez inscrit des renseignements pour plus d'un formulaire TP-78 (apprentis m\xE9" "caniciens)."},
    // 98
    {"To be able to use NetFile, please provide the CRA with your correct date of birth.",
     "Pour pouvoir utiliser Imp\xF4tNet, veuillez communiquer votre date de naissance exacte \xE0 l'ARC."},
    // 99
    {"The first name you entered is invalid. It must not contain numbers, or special characters. ~e0'fam=~m'~ef",
     "Le pr\xE9nom que vous avez inscrit est invalide. Il ne doit contenir ni chiffres ni caract\xE8res sp\xE9" "ciaux. "
     "~e0'fam=~m'~ef"},
    // 100
    {"The last name you entered is invalid. It must not contain numbers, or special characters. ~e0'fam=~m'~ef",
     "Le nom de famille que vous avez inscrit est invalide. Il ne doit contenir ni chiffres ni caract\xE8res sp\xE9" "ciaux. "
     "~e0'fam=~m'~ef"},
    // 101
    {"The first name you entered for your spouse is invalid. It must not contain numbers or special characters. "
     "~e0'fam=~m'~ef",
     "Le pr\xE9nom que vous avez inscrit pour votre conjoint est invalide. Il ne doit contenir ni chiffres ni "
     "caract\xE8res sp\xE9" "ciaux. ~e0'fam=~m'~ef"},
    // 102
    {"The city name entered for the address is invalid. It must not contain numbers or special characters. "
     "~e0'fam=~m'~ef",
     "Le nom de ville inscrit dans l'adresse est invalide. Il ne doit contenir ni chiffres ni caract\xE8res sp\xE9" "ciaux. "
     "~e0'fam=~m'~ef"},
    // 103
    {"The street name entered for the address is invalid. It must not contain special characters. ~e0'fam=~m'~ef",
     "Le nom de rue inscrit dans l'adresse est invalide. Il ne doit pas contenir de caract\xE8res sp\xE9" "ciaux. "
     "~e0'fam=~m'~ef"},
    // 104
    {"The name entered for your business partner is invalid. It must not contain numbers or special characters. "
     "~e0'fam=~m'~ef",
     "Le nom inscrit pour votre associ\xE9 est invalide. Il ne doit contenir ni chiffres ni caract\xE8res sp\xE9" "ciaux. "
     "~e0'fam=~m'~ef"},
    // 105
    {"You entered an amount of RPP (registered pension plan) contributions for past service.",
     "Vous avez inscrit un montant de cotisations \xE0 un RPA (r\xE9gime de pension agr\xE9\xE9) pour des services pass\xE9s."},
    // 106
    {"You are claiming support payments in arrears.",
     "Vous d\xE9" "duisez des paiements de pension alimentaire en retard."},
    // 107
    {"A credit associated with code 8, 13 or 15 is being claimed on line 462.",
     "Un cr\xE9" "dit associ\xE9 au code 8, 13 ou 15 est demand\xE9 \xE0 la ligne 462."},
    // 108
    {"You entered an amount for either rent paid or property tax paid but did not enter the landlord's name or the "
     "roll number. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant de loyer pay\xE9 ou d'imp\xF4t foncier pay\xE9, mais vous n'avez pas inscrit le nom du "
     "propri\xE9taire ni le num\xE9ro de matricule. ~e0'fam=~m'~ef"},
    // 109
    {"You entered federal income tax deducted at source for self-employment income.",
     "Vous avez inscrit de l'imp\xF4t f\xE9" "d\xE9ral retenu \xE0 la source sur un revenu de travail autonome."},
    // 110
    {"You are claiming the NS research and development tax credit recapture.",
     "Vous d\xE9" "clarez la r\xE9" "cup\xE9ration du cr\xE9" "dit d'imp\xF4t pour recherche et d\xE9veloppement de la N.-\xC9."},
    // 111
    {"You entered QPP contributions on a T4 but reported CPP pensionable earnings. ~e0'fam=~m'~ef",
     "Vous avez inscrit des cotisations au RRQ sur un feuillet T4, mais vous avez d\xE9" "clar\xE9 des gains ouvrant droit \xE0 "
     "pension du RPC. ~e0'fam=~m'~ef"},
    // 112
    {"You entered CPP contributions on a T4 but reported QPP pensionable earnings. ~e0'fam=~m'~ef",
     "Vous avez inscrit des cotisations au RPC sur un feuillet T4, mais vous avez d\xE9" "clar\xE9 des gains admissibles au "
     "RRQ. ~e0'fam=~m'~ef"},
    // 113
    {"The taxpayer is claiming an amount from T5003 slip",
     "Le contribuable demande un montant provenant d'un feuillet T5003"},
    // 114
    {"You entered an invalid commodity sales code for CAIS purposes on your farming statement. ~e0'fam=~m'~ef",
     "Vous avez inscrit un code de ventes de produits invalide aux fins du PCSRA dans votre \xE9tat des r\xE9sultats "
     "agricoles. ~e0'fam=~m'~ef"},
    // 115
    {"You entered an invalid commodity purchase code for CAIS purposes on your farming statement. ~e0'fam=~m'~ef",
     "Vous avez inscrit un code d'achats de produits invalide aux fins du PCSRA dans votre \xE9tat des r\xE9sultats "
     "agricoles. ~e0'fam=~m'~ef"},
    // 116
    {"You entered an invalid program payment code for CAIS purposes on your farming statement. ~e0'fam=~m'~ef",
     "Vous avez inscrit un code de paiements de programme invalide aux fins du PCSRA dans votre \xE9tat des r\xE9sultats "
     "agricoles. ~e0'fam=~m'~ef"},
    // 117
    {"You entered an invalid CAIS partnership identification number on form T1163. ~e0'fam=~m'~ef",
     "Vous avez inscrit un num\xE9ro d'identification de soci\xE9t\xE9 de personnes du PCSRA invalide sur le formulaire "
     "T1163. ~e0'fam=~m'~ef"},
    // 118
    {"You must have T4 income in order to claim the deduction for Canadian Forces personnel and police.",
     "Vous devez avoir un revenu du feuillet T4 pour demander la d\xE9" "duction pour le personnel des Forces canadiennes "
     "et des forces polici\xE8res."},
    // 119
    {"You entered a percentage for recipient of Manitoba social assistance that is not between 0 and 100. "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit un pourcentage pour le b\xE9n\xE9" "ficiaire de l'aide sociale du Manitoba qui ne se situe pas entre "
     "0 et 100. ~e0'fam=~m'~ef"},
    // 120
    {"You disposed of five or more immovables or depreciable properties.",
     "Vous avez ali\xE9n\xE9 cinq immeubles ou biens amortissables ou plus."},
    // 121
    {"You made more than 8 entries in either one of Part A, B, or C of T1273 (Harmonized CAIS).",
     "Vous avez fait plus de 8 inscriptions dans l'une des parties A, B ou C du formulaire T1273 (PCSRA harmonis\xE9)."},
    // 122
    {"You cannot claim an amount on lines 305 and 306 for the same child. ~e0'fam=~m'~ef",
     "Vous ne pouvez pas demander un montant aux lignes 305 et 306 pour le m\xEAme enfant. ~e0'fam=~m'~ef"},
    // 123
    {"You entered an amount of investment tax credit for T3 box 41 but did not complete form T2038(IND). "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit un montant de cr\xE9" "dit d'imp\xF4t \xE0 l'investissement \xE0 la case 41 du feuillet T3, mais vous "
     "n'avez pas rempli le formulaire T2038(IND). ~e0'fam=~m'~ef"},
    // 124
    {"You divorced or separated during the year but did not enter information about your former spouse. "
     "~e0'fam=~m'~ef",
     "Vous avez divorc\xE9 ou vous vous \xEAtes s\xE9par\xE9 au cours de l'ann\xE9" "e, mais vous n'avez inscrit aucun renseignement "
     "sur votre ex-conjoint. ~e0'fam=~m'~ef"},
    // 125
    {"Your spouse is a non-resident or deemed resident, or immigrated or emigrated in ~yt.",
     "Votre conjoint est non-r\xE9sident ou r\xE9sident r\xE9put\xE9, ou a immigr\xE9 ou \xE9migr\xE9 en ~yt."},
    // 126
    {"You entered a provincial tuition transfer amount without entering a child's net income. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant de transfert provincial des frais de scolarit\xE9 sans inscrire le revenu net de "
     "l'enfant. ~e0'fam=~m'~ef"},
    // 127
    {"You entered a provincial tuition transfer amount without entering a designated parent. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant de transfert provincial des frais de scolarit\xE9 sans inscrire le parent d\xE9sign\xE9. "
     "~e0'fam=~m'~ef"},
    // 128
    {"You entered a provincial tuition transfer amount without entering a student's name. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant de transfert provincial des frais de scolarit\xE9 sans inscrire le nom de "
     "l'\xE9tudiant. ~e0'fam=~m'~ef"},
    // 129
    {"You entered a provincial tuition transfer amount without entering a student's SIN (social insurance number). "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit un montant de transfert provincial des frais de scolarit\xE9 sans inscrire le NAS (num\xE9ro "
     "d'assurance sociale) de l'\xE9tudiant. ~e0'fam=~m'~ef"},
    // 130
    {"You must enter your spouse's name. ~e0'fam=~m'~ef",
     "Vous devez inscrire le nom de votre conjoint. ~e0'fam=~m'~ef"},
    // 131
    {"You indicated that there was no change in your marital status, but you entered a date of change. "
     "~e0'fam=~m'~ef",
     "Vous avez indiqu\xE9 que votre \xE9tat civil n'a pas chang\xE9, mais vous avez inscrit une date de changement. "
     "~e0'fam=~m'~ef"},
    // 132
    {"You entered a provincial age transfer amount without entering a date of birth for your spouse. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant provincial transf\xE9r\xE9 en raison de l'\xE2ge sans inscrire la date de naissance de "
     "votre conjoint. ~e0'fam=~m'~ef"},
    // 133
    {"You entered a provincial pension transfer amount without entering a pension income amount for your spouse. "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit un montant provincial transf\xE9r\xE9 pour revenu de pension sans inscrire de revenu de pension "
     "pour votre conjoint. ~e0'fam=~m'~ef"},
    // 134
    {"You entered a provincial disability transfer amount without entering a disability certificate for your "
     "spouse. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant provincial transf\xE9r\xE9 pour personnes handicap\xE9" "es sans inscrire de certificat pour "
     "personnes handicap\xE9" "es pour votre conjoint. ~e0'fam=~m'~ef"},
    // 135
    {"You entered a provincial transfer amount for the total of lines 5804 to 5844 of your spouse without entering "
     "your spouse's provincial amounts. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant provincial transf\xE9r\xE9 pour le total des lignes 5804 \xE0 5844 de votre conjoint sans "
     "inscrire les montants provinciaux de votre conjoint. ~e0'fam=~m'~ef"},
    // 136
    {"You entered an age amount to transfer but your spouse is too young to claim it. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant en raison de l'\xE2ge \xE0 transf\xE9rer, mais votre conjoint est trop jeune pour y avoir "
     "droit. ~e0'fam=~m'~ef"},
    // 137
    {"You entered a provincial pension transfer amount different from the amount calculated for your spouse. "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit un montant provincial transf\xE9r\xE9 pour revenu de pension qui diff\xE8re du montant calcul\xE9 pour "
     "votre conjoint. ~e0'fam=~m'~ef"},
    // 138
    {"You entered a provincial transfer amount without entering the total of your spouse's provincial "
     "non-refundable tax credits. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant provincial transf\xE9r\xE9 sans inscrire le total des cr\xE9" "dits d'imp\xF4t provinciaux non "
     "remboursables de votre conjoint. ~e0'fam=~m'~ef"},
    // 139
    {"You entered a business without a postal code. ~e0'fam=~m'~ef",
     "Vous avez inscrit une entreprise sans code postal. ~e0'fam=~m'~ef"},
    // 140
    {"You entered 0% as your share of the ownership of a business. ~e0'fam=~m'~ef",
     "Vous avez inscrit 0 % comme votre part de propri\xE9t\xE9 d'une entreprise. ~e0'fam=~m'~ef"},
    // 141
    {"You elected to pay underdeducted CPP contributions without entering any employment income.",
     "Vous avez choisi de verser des cotisations au RPC insuffisamment retenues sans inscrire de revenus d'emploi."},
    // 142
    {"You are ineligible to NetFile your return because your spouse has a mailing address outside of Canada.",
     "Vous ne pouvez pas transmettre votre d\xE9" "claration par Imp\xF4tNet parce que votre conjoint a une adresse postale "
     "\xE0 l'ext\xE9rieur du Canada."},
    // 143
    {"You entered child care expenses without including a SIN or business number for the caregiver. ~e0'fam=~m'~ef",
     "Vous avez inscrit des frais de garde d'enfants sans indiquer le NAS ou le num\xE9ro d'entreprise de la personne "
     "qui a gard\xE9 les enfants. ~e0'fam=~m'~ef"},
    // 144
    {"The taxpayer's address cannot begin with a P.O. box number. ~e0'fam=~m'~ef",
     "L'adresse du contribuable ne peut pas commencer par un num\xE9ro de case postale. ~e0'fam=~m'~ef"},
    // 145
    {"A QST rebate is being claimed but the format of the required QST number is invalid. ~e0'fam=~m'~ef",
     "Un remboursement de TVQ est demand\xE9, mais le format du num\xE9ro de TVQ requis est invalide. ~e0'fam=~m'~ef"},
    // 146
    {"A QST number is required when claiming the QST rebate. ~e0'fam=~m'~ef",
     "Un num\xE9ro de TVQ est requis pour demander le remboursement de TVQ. ~e0'fam=~m'~ef"},
    // 147
    {"An optional return has already been filed for the deceased taxpayer.",
     "Une d\xE9" "claration facultative a d\xE9j\xE0 \xE9t\xE9 produite pour le contribuable d\xE9" "c\xE9" "d\xE9."},
    // 148
    {"The first name of the spouse is required. ~e0'fam=~m'~ef",
     "Le pr\xE9nom du conjoint est requis. ~e0'fam=~m'~ef"},
    // 149
    {"The ex-spouse's name is required when claiming support payments paid. ~e0'fam=~m'~ef",
     "Le nom de l'ex-conjoint est requis pour d\xE9" "duire des paiements de pension alimentaire vers\xE9s. ~e0'fam=~m'~ef"},
    // 150
    {"You have CPP contributions but no corresponding employment income, and no self-employment income. "
     "~e0'fam=~m'~ef",
     "Vous avez des cotisations au RPC, mais aucun revenu d'emploi correspondant ni aucun revenu de travail "
     "autonome. ~e0'fam=~m'~ef"},
    // 151
    {"You have federal income tax deducted but no corresponding employment or pension income. ~e0'fam=~m'~ef",
     "Vous avez de l'imp\xF4t f\xE9" "d\xE9ral retenu, mais aucun revenu d'emploi ou de pension correspondant. ~e0'fam=~m'~ef"},
    // 152
    {"You have Quebec income tax deducted but no corresponding employment or pension income. ~e0'fam=~m'~ef",
     "Vous avez de l'imp\xF4t du Qu\xE9" "bec retenu, mais aucun revenu d'emploi ou de pension correspondant. ~e0'fam=~m'~ef"},
    // 153
    {"You only entered the portion of carrying charges relating to box 30 of the T5013 slip. You must also enter the "
     "total amount of carrying charges.",
     "Vous avez inscrit seulement la partie des frais financiers se rapportant \xE0 la case 30 du feuillet T5013. "
     "Vous devez aussi inscrire le montant total des frais financiers."},
    // 154
    {"You entered an invalid CAIS partnership identification number on form T1273. ~e0'fam=~m'~ef",
     "Vous avez inscrit un num\xE9ro d'identification de soci\xE9t\xE9 de personnes du PCSRA invalide sur le formulaire "
     "T1273. ~e0'fam=~m'~ef"},
    // 155
    {"You entered a T1163 (CAIS Program Information and Statement of Farming Activities) for more than one farm.",
     "Vous avez rempli un formulaire T1163 (Renseignements pour le PCSRA et \xE9tat des r\xE9sultats des activit\xE9s d'une "
     "entreprise agricole) pour plus d'une exploitation agricole."},
    // 156
    {"You entered a T1273 (Harmonized CAIS Program Information and Statement of Farming Activities) for more than "
     "one farm.",
     "Vous avez rempli un formulaire T1273 (Renseignements pour le PCSRA harmonis\xE9 et \xE9tat des r\xE9sultats des "
     "activit\xE9s d'une entreprise agricole) pour plus d'une exploitation agricole."},
    // 157
    {"You entered a province of main farmstead that is different from your province of residence.",
     "Vous avez inscrit une province de l'exploitation agricole principale diff\xE9rente de votre province de "
     "r\xE9sidence."},
    // 158
    {"You entered a federal age transfer amount without entering a date of birth for your spouse. ~e0'fam=~m'~ef",
     "Vous avez inscrit un montant f\xE9" "d\xE9ral transf\xE9r\xE9 en raison de l'\xE2ge sans inscrire la date de naissance de votre "
     "conjoint. ~e0'fam=~m'~ef"},
    // 159
    {"You entered a federal pension transfer amount without entering a pension income amount for your spouse. "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit un montant f\xE9" "d\xE9ral transf\xE9r\xE9 pour revenu de pension sans inscrire de revenu de pension pour "
     "votre conjoint. ~e0'fam=~m'~ef"},
    // 160
    {"You entered a federal disability transfer amount without entering a disability certificate for your spouse. "
     "~e0'fam=~m'~ef",
     "Vous avez inscrit un montant f\xE9" "d\xE9ral transf\xE9r\xE9 pour personnes handicap\xE9" "es sans inscrire de certificat pour "
     "personnes handicap\xE9" "es pour votre conjoint. ~e0'fam=~m'~ef"},
    // 161
    {"The amount of Quebec income tax deducted that you entered is greater than your total income. ~e0'fam=~m'~ef",
     "Le montant d'imp\xF4t du Qu\xE9" "bec retenu que vous avez inscrit est sup\xE9rieur \xE0 votre revenu total. ~e0'fam=~m'~ef"},
    // 162
    {"You made more than 9 entries in Part D or E of Schedule O.",
     "Vous avez fait plus de 9 inscriptions dans la partie D ou E de l'annexe O."},
    // 163
    {"You entered the same SIN (social insurance number) for yourself and a dependant. ~e0'fam=~m'~ef",
     "Vous avez inscrit le m\xEAme NAS (num\xE9ro d'assurance sociale) pour vous et pour une personne \xE0 charge. "
     "~e0'fam=~m'~ef"},
    // 164
    {"You chose to have Revenu Qu\xE9" "bec place your Notice of Assessment on its secure web site; this option is not "
     "available through NetFile.",
     "Vous avez choisi que Revenu Qu\xE9" "bec d\xE9pose votre avis de cotisation dans son site Web s\xE9" "curis\xE9; cette option "
     "n'est pas offerte par Imp\xF4tNet."},
    // 165
    {"The client number and DCN have 5 or more consecutive numbers which are identical.",
     "Le num\xE9ro de client et le NCD comportent 5 chiffres cons\xE9" "cutifs identiques ou plus."},
    // end row
    {"DMF_E",
     "DMF_F"},
};

// Notes. Many rows come in pairs, the federal text first and the Quebec text next (3 and 4, 6 and
// 7, 8 and 9, 10 and 11, 13 and 14, 18 and 19, 20 and 21, 22 and 23); exchanging the two would
// name the wrong return, and the end row check would not see it. Rows 8 and 9 speak of the
// problems "shown above", so they read correctly only when the refusal reasons come before them on
// the page. Rows 18 and 19 take a %s; NoteArgs is asserted to have kDmaRows + 1 = 34 entries, as
// many as there are counters.
const MessageRow DMA[kDmaRows + 1] = {
    // 0
    {"<b>Thank you!</b> This return is free of charge under our introductory offer.",
     "<b>Merci!</b> Cette d\xE9" "claration est gratuite dans le cadre de notre offre de lancement."},
    // 1
    {"<b>Thank you!</b> This return is free of charge under our offer to returning clients.",
     "<b>Merci!</b> Cette d\xE9" "claration est gratuite dans le cadre de notre offre aux clients fid\xE8les."},
    // 2
    {"We are sorry, but you do not meet the requirements for the Special offer code you entered. The regular price "
     "applies to this return.",
     "Nous sommes d\xE9sol\xE9s, mais vous ne remplissez pas les conditions de l'offre sp\xE9" "ciale dont vous avez inscrit le "
     "code. Le prix courant s'applique \xE0 cette d\xE9" "claration."},
    // 3
    {"Based on the data entered, <b>no federal tax return is required</b>.",
     "D'apr\xE8s les informations fournies, <b>il n'est pas n\xE9" "cessaire de produire une d\xE9" "claration f\xE9" "d\xE9rale</b>."},
    // 4
    {"Based on the data entered, <b>no Quebec tax return is required</b>.",
     "D'apr\xE8s les informations fournies, <b>il n'est pas n\xE9" "cessaire de produire une d\xE9" "claration du Qu\xE9" "bec</b>."},
    // 5
    {"~P does not currently support the electronic filing of this return. Print it and mail it to the tax authority.",
     "~P ne permet pas actuellement la transmission \xE9lectronique de cette d\xE9" "claration. Imprimez-la et postez-la \xE0 "
     "l'administration fiscale."},
    // 6
    {"Based on the information available, you are eligible to file your federal return using NetFile. Before you "
     "transmit it, read the ~w0'http://www.netfile.gc.ca/'NetFile requirements ~wf",
     "D'apr\xE8s les informations disponibles, vous pouvez produire votre d\xE9" "claration f\xE9" "d\xE9rale par Imp\xF4tNet. Avant de "
     "la transmettre, consultez les ~w0'http://www.netfile.gc.ca/'conditions d'Imp\xF4tNet ~wf"},
    // 7
    {"Based on the information available, you are eligible to file your Quebec return using NetFile. Before you "
     "transmit it, read the ~w0'http://www.revenu.gouv.qc.ca/'NetFile requirements ~wq",
     "D'apr\xE8s les informations disponibles, vous pouvez produire votre d\xE9" "claration du Qu\xE9" "bec par Imp\xF4tNet. Avant de "
     "la transmettre, consultez les ~w0'http://www.revenu.gouv.qc.ca/'conditions d'Imp\xF4tNet ~wq"},
    // 8
    {"You are <b>NOT eligible to file your federal return using NetFile</b>. If you are not able to correct the "
     "problem(s) shown above you will need to file a printed return.",
     "Vous <b>n'\xEAtes PAS admissible \xE0 la production de votre d\xE9" "claration f\xE9" "d\xE9rale via Imp\xF4tNet</b>. S'il vous est "
     "impossible de rem\xE9" "dier aux probl\xE8mes ci-dessus, vous devrez produire une copie papier."},
    // 9
    {"You are <b>NOT eligible to file your Quebec return using NetFile</b>. If you are not able to correct the "
     "problem(s) shown above you will need to file a printed return.",
     "Vous <b>n'\xEAtes PAS admissible \xE0 la production de votre d\xE9" "claration du Qu\xE9" "bec via Imp\xF4tNet</b>. S'il vous est "
     "impossible de rem\xE9" "dier aux probl\xE8mes ci-dessus, vous devrez produire une copie papier."},
    // 10
    {"You <b>did not choose to file your federal return using NetFile</b>.",
     "Vous <b>n'avez pas opt\xE9 pour la production de votre d\xE9" "claration f\xE9" "d\xE9rale via Imp\xF4tNet</b>."},
    // 11
    {"You <b>did not choose to file your Quebec return using NetFile</b>.",
     "Vous <b>n'avez pas opt\xE9 pour la production de votre d\xE9" "claration du Qu\xE9" "bec par Imp\xF4tNet</b>."},
    // 12
    {"You must file your federal return in order to qualify for the federal GST credit and the Canada child tax "
     "benefit.",
     "Vous devez produire votre d\xE9" "claration f\xE9" "d\xE9rale pour avoir droit au cr\xE9" "dit pour TPS et \xE0 la prestation fiscale "
     "canadienne pour enfants."},
    // 13
    {"The RRSP deduction that you are claiming on your federal return exceeds your deduction limit. The excess "
     "contributions may be subject to a penalty tax.",
     "La d\xE9" "duction au titre des REER que vous demandez dans votre d\xE9" "claration f\xE9" "d\xE9rale d\xE9passe votre plafond de "
     "d\xE9" "duction. Les cotisations exc\xE9" "dentaires peuvent \xEAtre assujetties \xE0 un imp\xF4t sp\xE9" "cial."},
    // 14
    {"The RRSP deduction that you are claiming on your Quebec return exceeds your deduction limit. The excess "
     "contributions may be subject to a penalty tax.",
     "La d\xE9" "duction au titre des REER que vous demandez dans votre d\xE9" "claration du Qu\xE9" "bec d\xE9passe votre plafond de "
     "d\xE9" "duction. Les cotisations exc\xE9" "dentaires peuvent \xEAtre assujetties \xE0 un imp\xF4t sp\xE9" "cial."},
    // 15
    {"If you wish to print your return without entering a valid SIN (social insurance number), leave the SIN blank; "
     "such a return cannot be filed electronically.",
     "Si vous d\xE9sirez imprimer votre d\xE9" "claration sans inscrire de NAS (num\xE9ro d'assurance sociale) valide, laissez "
     "le NAS en blanc; une telle d\xE9" "claration ne peut pas \xEAtre transmise \xE9lectroniquement."},
    // 16
    {"You entered child care expenses but are not entitled to such a deduction for ~yt.",
     "Vous avez inscrit des frais de garde d'enfants, mais vous n'avez pas droit \xE0 cette d\xE9" "duction pour ~yt."},
    // 17
    {"Child care expenses must normally, by law, be claimed by the spouse with the lower net income.",
     "Selon la loi, les frais de garde d'enfants doivent normalement \xEAtre d\xE9" "duits par le conjoint qui a le revenu "
     "net le moins \xE9lev\xE9."},
    // 18
    {"Your <b>federal child care expenses</b> are being claimed by <b>%s</b>.",
     "Vos <b>frais de garde d'enfants (imp\xF4t f\xE9" "d\xE9ral)</b> sont r\xE9" "clam\xE9s par <b>%s</b>."},
    // 19
    {"Your <b>Quebec child care expenses</b> are being claimed by <b>%s</b>.",
     "Vos <b>frais de garde d'enfants (imp\xF4t du Qu\xE9" "bec)</b> sont r\xE9" "clam\xE9s par <b>%s</b>."},
    // 20
    {"You are not eligible to claim medical expenses on the federal return. Your medical expenses do not exceed the "
     "threshold based on your net income.",
     "Vous n'avez pas droit \xE0 la d\xE9" "duction des frais m\xE9" "dicaux dans la d\xE9" "claration f\xE9" "d\xE9rale. Vos frais m\xE9" "dicaux ne "
     "d\xE9passent pas le seuil \xE9tabli selon votre revenu net."},
    // 21
    {"You are not eligible to claim medical expenses or drug insurance plan premiums on the Quebec return. They do "
     "not exceed the threshold based on your family income.",
     "Vous n'avez pas droit \xE0 la d\xE9" "duction des frais m\xE9" "dicaux ni des cotisations au r\xE9gime d'assurance m\xE9" "dicaments "
     "dans la d\xE9" "claration du Qu\xE9" "bec. Ils ne d\xE9passent pas le seuil \xE9tabli selon votre revenu familial."},
    // 22
    {"~P reduced your federal claim for charitable donations to the maximum allowed for the year. The rest can be "
     "carried forward.",
     "~P a r\xE9" "duit votre demande f\xE9" "d\xE9rale de dons de bienfaisance au maximum permis pour l'ann\xE9" "e. Le reste peut \xEAtre "
     "report\xE9."},
    // 23
    {"~P reduced your Quebec claim for charitable donations to the maximum allowed for the year. The rest can be "
     "carried forward.",
     "~P a r\xE9" "duit votre demande de dons de bienfaisance dans la d\xE9" "claration du Qu\xE9" "bec au maximum permis pour "
     "l'ann\xE9" "e. Le reste peut \xEAtre report\xE9."},
    // 24
    {"You entered property taxes but are ineligible to claim the property tax credit for your province.",
     "Vous avez inscrit des imp\xF4ts fonciers, mais vous n'avez pas droit au cr\xE9" "dit d'imp\xF4t foncier de votre province."},
    // 25
    {"You are ineligible to claim provincial sales tax or property tax credits for ~yt.",
     "Vous n'avez pas droit aux cr\xE9" "dits provinciaux de taxe de vente ou d'imp\xF4t foncier pour ~yt."},
    // 26
    {"The amount of tuition expenses being transferred from a child has been reduced to the maximum of $5,000.",
     "Le montant des frais de scolarit\xE9 transf\xE9r\xE9 d'un enfant a \xE9t\xE9 r\xE9" "duit au maximum de 5 000 $."},
    // 27
    {"~P limited your claim for the labour-sponsored venture capital corporation credit to the maximum allowed.",
     "~P a limit\xE9 votre demande de cr\xE9" "dit pour soci\xE9t\xE9 \xE0 capital de risque de travailleurs au maximum permis."},
    // 28
    {"The allowance for employment expenses claimed exceeds the actual expenses entered. Only the actual expenses "
     "are deducted.",
     "L'allocation pour d\xE9penses d'emploi demand\xE9" "e d\xE9passe les d\xE9penses r\xE9" "elles inscrites. Seules les d\xE9penses "
     "r\xE9" "elles sont d\xE9" "duites."},
    // 29
    {"The amount of Quebec employment expenses claimed differs from the amount claimed on your federal return.",
     "Le montant des d\xE9penses d'emploi demand\xE9 dans la d\xE9" "claration du Qu\xE9" "bec diff\xE8re du montant demand\xE9 dans votre "
     "d\xE9" "claration f\xE9" "d\xE9rale."},
    // 30
    {"To find out how much you need to save for retirement, use RudarEzivovu, the retirement planning tool of the "
     "Quebec pension board. ~w0'http://www.rrq.gouv.qc.ca/'RudarEzivovu ~ww",
     "Pour savoir combien vous devez \xE9pargner en vue de la retraite, utilisez RudarEzivovu, l'outil de "
     "planification de la retraite de la R\xE9gie des rentes du Qu\xE9" "bec. ~w0'http://www.rrq.gouv.qc.ca/'RudarEzivovu ~ww"},
    // 31
    {"When the times comes for you to apply for your retirement pension under the Quebec Pension Plan, you can "
     "apply on the web site of the Quebec pension board. ~w0'http://www.rrq.gouv.qc.ca/'Quebec Pension Plan ~ww",
     "Quand viendra le moment de demander votre rente de retraite du R\xE9gime de rentes du Qu\xE9" "bec, vous pourrez le "
     "faire dans le site Web de la R\xE9gie des rentes du Qu\xE9" "bec. ~w0'http://www.rrq.gouv.qc.ca/'R\xE9gime de rentes du "
     "Qu\xE9" "bec ~ww"},
    // 32
    {"*****",
     "*****"},
    // end row
    {"DMA_E",
     "DMA_F"},
};

// Optimisations. Rows 0 and 1 must keep their places: removing one would make counter 2 list the
// text of row 3. Row 5 takes a number, the %i in the fam= part of its edit link, while the other
// rows with an argument take a %s for who makes the claim. Both languages of a row must keep the
// same single conversion, because MessageText picks one text by EngineLanguage and the argument
// belongs to the row, not to the language. OptimizationArgs is asserted to have 41 entries and
// SituationFlags to start 41 * 4 = 164 bytes after the counters, so a new row moves both.
const MessageRow DMO[kDmoRows + 1] = {
    // 0
    {"",
     ""},
    // 1
    {"",
     ""},
    // 2
    {"~P reduced your claim for interest on student loans as the interest is not needed to reduce your federal tax "
     "to zero. The rest can be carried forward.",
     "~P a r\xE9" "duit votre demande d'int\xE9r\xEAts sur les pr\xEAts aux \xE9tudiants, car ces int\xE9r\xEAts ne sont pas n\xE9" "cessaires "
     "pour ramener votre imp\xF4t f\xE9" "d\xE9ral \xE0 z\xE9ro. Le reste peut \xEAtre report\xE9."},
    // 3
    {"~P reduced your claim for interest on student loans on your Quebec return so that the unused part can be "
     "carried forward.",
     "~P a r\xE9" "duit votre demande d'int\xE9r\xEAts sur les pr\xEAts aux \xE9tudiants dans votre d\xE9" "claration du Qu\xE9" "bec afin que la "
     "partie inutilis\xE9" "e puisse \xEAtre report\xE9" "e."},
    // 4
    {"~P reduced your claim for tuition expenses on your Quebec return so that the unused part can be carried "
     "forward.",
     "~P a r\xE9" "duit votre demande de frais de scolarit\xE9 dans votre d\xE9" "claration du Qu\xE9" "bec afin que la partie "
     "inutilis\xE9" "e puisse \xEAtre report\xE9" "e."},
    // 5
    {"~P systematically selects the <b>optimal person to claim the medical expenses</b>. If you wish to override "
     "this choice, click ~e0'fam=%i&gate=Q2MED*&page=G39E4*&field=K14260G4'here~eg.",
     "~P choisit syst\xE9matiquement la <b>personne optimale pour r\xE9" "clamer les frais m\xE9" "dicaux</b>. Si vous d\xE9sirez "
     "modifier ce choix, cliquez ~e0'fam=%i&gate=Q2MED*&page=G39E4*&field=K14260G4'ici~eg."},
    // 6
    {"All <b>federal medical expenses</b> for your family are being claimed by <b>%s</b>.",
     "Tous les <b>frais m\xE9" "dicaux (imp\xF4t f\xE9" "d\xE9ral)</b> de votre famille sont r\xE9" "clam\xE9s par <b>%s</b>."},
    // 7
    {"All <b>Quebec medical expenses</b> for your family are being claimed by <b>%s</b>.",
     "Tous les <b>frais m\xE9" "dicaux (imp\xF4t du Qu\xE9" "bec)</b> de votre famille sont r\xE9" "clam\xE9s par <b>%s</b>."},
    // 8
    {"~P reduced your claim for charitable donations on your federal return so that the unused part can be carried "
     "forward to a later year.",
     "~P a r\xE9" "duit votre demande de dons de bienfaisance dans votre d\xE9" "claration f\xE9" "d\xE9rale afin que la partie "
     "inutilis\xE9" "e puisse \xEAtre report\xE9" "e \xE0 une ann\xE9" "e ult\xE9rieure."},
    // 9
    {"~P reduced your claim for charitable donations on your Quebec return so that the unused part can be carried "
     "forward to a later year.",
     "~P a r\xE9" "duit votre demande de dons de bienfaisance dans votre d\xE9" "claration du Qu\xE9" "bec afin que la partie "
     "inutilis\xE9" "e puisse \xEAtre report\xE9" "e \xE0 une ann\xE9" "e ult\xE9rieure."},
    // 10
    {"~P systematically selects the <b>optimal person to claim the charitable donations</b>; they are being claimed "
     "by <b>%s</b>.",
     "~P choisit syst\xE9matiquement la <b>personne optimale pour r\xE9" "clamer les dons de bienfaisance</b>; ils sont "
     "r\xE9" "clam\xE9s par <b>%s</b>."},
    // 11
    {"All <b>federal charitable donations</b> for you and your spouse are being claimed by <b>%s</b>.",
     "Tous les <b>dons de bienfaisance (imp\xF4t f\xE9" "d\xE9ral)</b> de votre conjoint et de vous sont r\xE9" "clam\xE9s par <b>%s</b>."},
    // 12
    {"All <b>Quebec charitable donations</b> for you and your spouse are being claimed by <b>%s</b>.",
     "Tous les <b>dons de bienfaisance (imp\xF4t du Qu\xE9" "bec)</b> de votre conjoint et de vous sont r\xE9" "clam\xE9s par "
     "<b>%s</b>."},
    // 13
    {"All <b>federal taxable dividends</b> for you and your spouse are being claimed by <b>%s</b>.",
     "Tous les <b>dividendes imposables (imp\xF4t f\xE9" "d\xE9ral)</b> de votre conjoint et de vous sont d\xE9" "clar\xE9s par "
     "<b>%s</b>."},
    // 14
    {"All <b>Quebec taxable dividends</b> for you and your spouse are being claimed by <b>%s</b>.",
     "Tous les <b>dividendes imposables (imp\xF4t du Qu\xE9" "bec)</b> de votre conjoint et de vous sont d\xE9" "clar\xE9s par "
     "<b>%s</b>."},
    // 15
    {"The <b>Quebec property tax refund</b> for you and your spouse is being claimed by <b>%s</b>.",
     "Le <b>remboursement d'imp\xF4ts fonciers du Qu\xE9" "bec</b> de votre conjoint et de vous est demand\xE9 par <b>%s</b>."},
    // 16
    {"The <b>Ontario property and sales tax credits</b> for you and your spouse are being claimed by <b>%s</b>.",
     "Les <b>cr\xE9" "dits de l'Ontario pour imp\xF4ts fonciers et taxe de vente</b> de votre conjoint et de vous sont "
     "demand\xE9s par <b>%s</b>."},
    // 17
    {"The <b>Ontario property and sales tax credits</b> for you and your spouse are calculated on your combined "
     "family net income.",
     "Les <b>cr\xE9" "dits de l'Ontario pour imp\xF4ts fonciers et taxe de vente</b> de votre conjoint et de vous sont "
     "calcul\xE9s selon votre revenu net familial combin\xE9."},
    // 18
    {"The <b>Ontario property and sales tax credits</b> are not being claimed because your family net income is too "
     "high.",
     "Les <b>cr\xE9" "dits de l'Ontario pour imp\xF4ts fonciers et taxe de vente</b> ne sont pas demand\xE9s parce que votre "
     "revenu net familial est trop \xE9lev\xE9."},
    // 19
    {"The <b>Ontario home ownership savings plan (OHOSP) tax credit</b> for you and your spouse is being claimed by "
     "<b>%s</b>.",
     "Le <b>cr\xE9" "dit d'imp\xF4t pour r\xE9gime d'\xE9pargne-logement de l'Ontario (REELO)</b> de votre conjoint et de vous est "
     "demand\xE9 par <b>%s</b>."},
    // 20
    {"The <b>Nova Scotia political contribution and labour-sponsored venture capital tax credits</b> are not being "
     "claimed because you have no Nova Scotia tax payable.",
     "Les <b>cr\xE9" "dits d'imp\xF4t de la Nouvelle-\xC9" "cosse pour contributions politiques et pour soci\xE9t\xE9 \xE0 capital de "
     "risque de travailleurs</b> ne sont pas demand\xE9s parce que vous n'avez aucun imp\xF4t de la Nouvelle-\xC9" "cosse \xE0 "
     "payer."},
    // 21
    {"The <b>Nova Scotia equity tax credit</b> is not being claimed because you do not have Nova Scotia tax payable.",
     "Le <b>cr\xE9" "dit d'imp\xF4t \xE0 l'investissement de la Nouvelle-\xC9" "cosse</b> n'est pas demand\xE9 parce que vous n'avez "
     "aucun imp\xF4t de la Nouvelle-\xC9" "cosse \xE0 payer."},
    // 22
    {"The <b>Nova Scotia home ownership savings plan (NSHOSP) tax credit</b> for you and your spouse is being "
     "claimed by <b>%s</b>.",
     "Le <b>cr\xE9" "dit d'imp\xF4t pour r\xE9gime d'\xE9pargne-logement de la Nouvelle-\xC9" "cosse</b> de votre conjoint et de vous "
     "est demand\xE9 par <b>%s</b>."},
    // 23
    {"The <b>British Columbia sales tax credit</b> for you and your spouse is being claimed by <b>%s</b>.",
     "Le <b>cr\xE9" "dit de taxe de vente de la Colombie-Britannique</b> de votre conjoint et de vous est demand\xE9 par "
     "<b>%s</b>."},
    // 24
    {"The <b>British Columbia sales tax credit</b> is not being claimed because your family net income is too high.",
     "Le <b>cr\xE9" "dit de taxe de vente de la Colombie-Britannique</b> n'est pas demand\xE9 parce que votre revenu net "
     "familial est trop \xE9lev\xE9."},
    // 25
    {"The amount deducted as QPP contributions on the federal tax return is the part of your contributions on "
     "self-employment income that gives the best result.",
     "Le montant d\xE9" "duit comme cotisations au RRQ dans la d\xE9" "claration f\xE9" "d\xE9rale est la partie de vos cotisations sur "
     "le revenu de travail autonome qui donne le meilleur r\xE9sultat."},
    // 26
    {"The <b>Manitoba personal tax credit</b> for you and your spouse is being claimed by <b>%s</b>.",
     "Le <b>cr\xE9" "dit d'imp\xF4t personnel du Manitoba</b> de votre conjoint et de vous est demand\xE9 par <b>%s</b>."},
    // 27
    {"The <b>Manitoba personal tax credit</b> is not being claimed because your family net income is too high.",
     "Le <b>cr\xE9" "dit d'imp\xF4t personnel du Manitoba</b> n'est pas demand\xE9 parce que votre revenu net familial est trop "
     "\xE9lev\xE9."},
    // 28
    {"The <b>Manitoba education property tax credit</b> for you and your spouse is being claimed by <b>%s</b>.",
     "Le <b>cr\xE9" "dit d'imp\xF4t foncier scolaire du Manitoba</b> de votre conjoint et de vous est demand\xE9 par <b>%s</b>."},
    // 29
    {"The <b>Manitoba education property tax credit</b> is not being claimed because no rent or property tax was "
     "entered.",
     "Le <b>cr\xE9" "dit d'imp\xF4t foncier scolaire du Manitoba</b> n'est pas demand\xE9 parce que aucun loyer ni imp\xF4t "
     "foncier n'a \xE9t\xE9 inscrit."},
    // 30
    {"The <b>Manitoba school tax credit for homeowners</b> for you and your spouse is being claimed by <b>%s</b>.",
     "Le <b>cr\xE9" "dit de taxe scolaire pour propri\xE9taires du Manitoba</b> de votre conjoint et de vous est demand\xE9 par "
     "<b>%s</b>."},
    // 31
    {"The <b>Manitoba school tax credit for homeowners</b> is not being claimed because your family net income is "
     "too high or no school tax was entered.",
     "Le <b>cr\xE9" "dit de taxe scolaire pour propri\xE9taires du Manitoba</b> n'est pas demand\xE9 parce que votre revenu net "
     "familial est trop \xE9lev\xE9 ou qu'aucune taxe scolaire n'a \xE9t\xE9 inscrite."},
    // 32
    {"The <b>Yukon political contribution tax credit</b> is not being claimed because you have no Yukon tax payable.",
     "Le <b>cr\xE9" "dit d'imp\xF4t du Yukon pour contributions politiques</b> n'est pas demand\xE9 parce que vous n'avez aucun "
     "imp\xF4t du Yukon \xE0 payer."},
    // 33
    {"The <b>Yukon small business investment tax credit</b> is not being claimed because you have no Yukon tax "
     "payable.",
     "Le <b>cr\xE9" "dit d'imp\xF4t du Yukon pour investissement dans les petites entreprises</b> n'est pas demand\xE9 parce "
     "que vous n'avez aucun imp\xF4t du Yukon \xE0 payer."},
    // 34
    {"The <b>Yukon labour-sponsored venture capital corporation tax credit</b> is not being claimed because you "
     "have no Yukon tax payable.",
     "Le <b>cr\xE9" "dit d'imp\xF4t du Yukon pour soci\xE9t\xE9 \xE0 capital de risque de travailleurs</b> n'est pas demand\xE9 parce "
     "que vous n'avez aucun imp\xF4t du Yukon \xE0 payer."},
    // 35
    {"The <b>Northwest Territories cost of living supplement</b> for you and your spouse is being claimed by "
     "<b>%s</b>.",
     "Le <b>suppl\xE9ment au titre du co\xFBt de la vie des Territoires du Nord-Ouest</b> de votre conjoint et de vous "
     "est demand\xE9 par <b>%s</b>."},
    // 36
    {"The <b>Northwest Territories political contribution tax credit</b> is not being claimed because you have no "
     "Northwest Territories tax payable.",
     "Le <b>cr\xE9" "dit d'imp\xF4t des Territoires du Nord-Ouest pour contributions politiques</b> n'est pas demand\xE9 parce "
     "que vous n'avez aucun imp\xF4t des Territoires du Nord-Ouest \xE0 payer."},
    // 37
    {"The <b>Northwest Territories unused risk capital investment tax credit</b> from previous years is not being "
     "claimed because you have no Northwest Territories tax payable; it remains available for later years.",
     "Le <b>cr\xE9" "dit d'imp\xF4t des Territoires du Nord-Ouest pour investissement en capital de risque inutilis\xE9</b> des "
     "ann\xE9" "es ant\xE9rieures n'est pas demand\xE9 parce que vous n'avez aucun imp\xF4t des Territoires du Nord-Ouest \xE0 payer; "
     "il reste disponible pour les ann\xE9" "es suivantes."},
    // 38
    {"The <b>Nunavut political contribution tax credit</b> is not being claimed because you have no Nunavut tax "
     "payable.",
     "Le <b>cr\xE9" "dit d'imp\xF4t du Nunavut pour contributions politiques</b> n'est pas demand\xE9 parce que vous n'avez "
     "aucun imp\xF4t du Nunavut \xE0 payer."},
    // 39
    {"The <b>Nunavut unused risk capital investment tax credit</b> from previous years is not being claimed because "
     "you have no Nunavut tax payable; it remains available for later years.",
     "Le <b>cr\xE9" "dit d'imp\xF4t du Nunavut pour investissement en capital de risque inutilis\xE9</b> des ann\xE9" "es ant\xE9rieures "
     "n'est pas demand\xE9 parce que vous n'avez aucun imp\xF4t du Nunavut \xE0 payer; il reste disponible pour les ann\xE9" "es "
     "suivantes."},
    // end row
    {"DMO_E",
     "DMO_F"},
};
