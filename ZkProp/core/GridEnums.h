// The enumerations of the grid's public interface.
#pragma once
#include <cstdint>

namespace zkprop {

// Values match the border styles that GridView::SetFrame takes (0 none, 1 single).
enum zkBorderStyle : int32_t { zkNone = 0, zkFixedSingle = 1 };
enum zkHeaders : int32_t { zkHeadersNone = 0, zkHeadersFlat = 1, zkHeaders3d = 2 };
// The first three values rule lines in both directions; 3 and 4 rule only horizontal lines and 5
// and 6 only vertical ones, each pair solid then dotted.
enum zkGrid : int32_t {
  zkGridNone = 0,
  zkGridSolid = 1,
  zkGridDotted = 2,
  zkHorzSolid = 3,
  zkHorzDotted = 4,
  zkVertSolid = 5,
  zkVertDotted = 6,
};
// Clicking a header flips between these two values only when sorting is already on.
enum zkSortOrder : int32_t { zkAscending = 0, zkDescending = 1 };
enum zkDrawStage : int32_t { zkPreErase = 0, zkPostErase = 1, zkPostDraw = 2 };
// Any value other than zkAlphabetic counts as the categorized view when the tabs are clicked.
enum zkActiveView : int32_t { zkAlphabetic = 0, zkCatagorized = 1 };
enum zkPictureLayout : int32_t { zkPictureCentered = 0, zkPictureStretched = 1, zkPictureTiled = 2 };
// A row's plus/minus box toggles expansion on a click only under zkPlusMinusText and
// zkTreeLinesPlusMinusText.
enum zkTreeStyle : int32_t { zkText = 0, zkPlusMinusText = 1, zkTreelinesText = 2, zkTreeLinesPlusMinusText = 3 };
// Each value is a distinct power of two, so flags combine with bitwise OR without clashing.
enum zkFolderFlags : int32_t {
  zkBfDontGoBelowDomain = 2,
  zkBfEditBox = 16,
  zkBfBrowseForComputer = 4096,
  zkBfBrowseForPrinter = 8192,
  zkBfBrowseIncludeFiles = 16384,
};
// Each value is a distinct power of two, so these flags combine with bitwise OR.
enum zkFileFlags : int32_t {
  zkffReadOnly = 1,
  zkffHideReadOnly = 4,
  zkffNoChangeDir = 8,
  zkffNoValidate = 256,
  zkffAllowMultiselect = 512,
  zkffPathMustExist = 2048,
  zkffFileMustExist = 4096,
  zkffCreatePrompt = 8192,
  zkffShareAware = 16384,
  zkffNoReadOnlyReturn = 32768,
  zkffNoLongNames = 262144,
  zkffExplorer = 524288,
  zkffNoDereferenceLinks = 1048576,
  zkffLongNames = 2097152,
};
// Values run consecutively from 0, so the last entry is 27 and there are 28 names.
enum zkSysColorNames : int32_t {
  zkScrollBars = 0,
  zkDesktop,
  zkActiveTitleBar,
  zkInactiveTitleBar,
  zkMenuBar,
  zkWindowBackground,
  zkWindowFrame,
  zkMenuText,
  zkWindowText,
  zkActiveTitleBarText,
  zkActiveBorder,
  zkInactiveBorder,
  zkApplicationWorkspace,
  zkHighlight,
  zkHighlightText,
  zkButtonFace,
  zkButtonShadow,
  zkDisabledText,
  zkButtonText,
  zkInactiveTitleBarText,
  zkButtonHighlight,
  zkButtonDarkShadow,
  zkButtonLightShadow,
  zkToolTipText,
  zkToolTip,
  zkHotLight,
  zkGradientActiveCaption,
  zkGradientInactiveCaption,  // 27
};
enum zkRecorsetToolbar : int32_t { zkAutomatic = 0, zkShow = 1, zkHide = 2 };
// The mouse handlers pick one of these for each event from the window under the pointer, and the
// tab container's rectangles split it into the two tab items.
enum zkHitItem : int32_t {
  zkNowhere = 0,
  zkAlphabeticTab = 1,
  zkCategorizedTab = 2,
  zkPropertiesArea = 3,
  zkRSToolbar = 4,
  zkRSToolbarInfo = 5,
  zkRSToolbarFirstButton = 6,
  zkRSToolbarLastButton = 7,
  zkRSToolbarNextButton = 8,
  zkRSToolbarPreviousButton = 9,
  zkDescriptionPane = 10,
  zkDescriptionSplitter = 11,
  zkNameHeader = 12,
  zkValueHeader = 13,
  zkHeaderSplitter = 14,
};

}  // namespace zkprop
