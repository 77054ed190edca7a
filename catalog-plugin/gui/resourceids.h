/*
 * Plain integer constants grouped by dialog: the shared button results and two message texts
 * first, then the main dialog, the combination page, the template dialog and its name prompt. IDOK
 * and IDCANCEL also serve as dialog results. The configurator tests expect result() to be 1 after
 * saving and IDCANCEL after Escape.
 */
#pragma once
// Ids of the catalog plug-in's dialogs, controls and dialog texts
// (resources/dialogs.vrc).

namespace vxres {
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDS_SEMICOLON_NOT_ALLOWED = 4052;
inline constexpr int IDS_POSITION_UNREADABLE = 4062;

inline constexpr int IDD_VX_MAIN = 9000;
// Same value as IDD_VX_MAIN; one names a dialog and the other a control listed under it.
inline constexpr int IDC_MAIN_TAB = 9000;

inline constexpr int IDD_VX_COMBINATION = 9001;
inline constexpr int IDC_GANGS = 1008;
inline constexpr int IDC_ORIENTATION = 1009;
inline constexpr int IDC_PROGRAMME = 1010;
inline constexpr int IDC_COLOUR = 1011;
inline constexpr int IDC_FRAME = 1022;
inline constexpr int IDC_WITHOUT_FRAME = 1034;
inline constexpr int IDC_LABEL_FIELD = 1035;
inline constexpr int IDC_FRAME_GROUP = 9006;
inline constexpr int IDC_FRAME_LABEL = 9007;
inline constexpr int IDC_LEGEND_EMPTY = 9011;
inline constexpr int IDC_LEGEND_OK = 9012;
inline constexpr int IDC_LEGEND_COVERED = 9013;
inline constexpr int IDC_LEGEND_ERROR = 9014;
inline constexpr int IDC_LEGEND_CHANGED = 9015;
inline constexpr int IDC_HINT_PICTURE = 9037;
inline constexpr int IDC_FRAME_PICTURE = 1084;
inline constexpr int IDC_TEXT_LIST = 1045;
inline constexpr int IDC_TEMPLATES = 9055;
inline constexpr int IDC_ACK_CHANGES = 9018;
inline constexpr int IDC_PARTS_LIST = 1038;
inline constexpr int IDC_RANGE_PRICES = 1039;
inline constexpr int IDC_QUANTITY = 1046;
inline constexpr int IDC_UNIT_PRICE = 1044;
inline constexpr int IDC_MANUAL_NUMBER_CHECK = 9067;
inline constexpr int IDC_MANUAL_NUMBER = 9066;
inline constexpr int IDC_SAVE = 1006;
inline constexpr int IDC_SAVE_AND_NEW = 9010;

inline constexpr int IDD_VX_TEMPLATE = 9023;
inline constexpr int IDC_TEMPLATE_LIST = 9059;
inline constexpr int IDC_TEMPLATE_RENAME = 9061;
inline constexpr int IDC_TEMPLATE_DELETE = 9062;
inline constexpr int IDC_TEMPLATE_CLOSE = 9063;
inline constexpr int IDC_TEMPLATE_ADD = 9026;

inline constexpr int IDD_VX_TEMPLATE_NAME = 9024;
// Shares 9062 with IDC_TEMPLATE_DELETE; the two are listed under different dialogs.
inline constexpr int IDC_TEMPLATE_NAME = 9062;
}  // namespace vxres
