// The control's public interface: the lets with their checks and effects, the
// selected property, the category paths, the version and the access keys.
#include <cmath>
#include <string>

#include "GridWindowNode.h"
#include "SystemColors.h"
#include "Utils.h"
#include "automation/AutomationError.h"
#include "automation/Text.h"

#ifndef ZKPROP_VERSION_MAJOR
// These values are used only when the build does not already define ZKPROP_VERSION_MAJOR. With
// them, Version() returns "1.13.0000" through the padding in VersionText.
#define ZKPROP_VERSION_MAJOR 1
#define ZKPROP_VERSION_MINOR 13
#define ZKPROP_VERSION_REVISION 0
#endif

namespace zkprop {

using namespace px::automation;
using namespace gridunits;

namespace {

// Throws an AutomationError with the invalid-property-value code. Both the source and the
// description can be overridden, and the description defaults to the standard text for that code.
// Being [[noreturn]], it can end a check with no else branch.
[[noreturn]] void InvalidValue(std::u16string source = u"ZkProp",
                               std::u16string description = ErrorDescription(err::InvalidPropertyValue)) {
  throw AutomationError(err::InvalidPropertyValue, std::move(source), std::move(description));
}

// Left-pads a non-negative number with zeros up to width. Negative numbers and numbers already
// that long come back as plain digits: Padded(7, 4) gives "0007", Padded(-7, 4) gives "-7" and
// Padded(12345, 4) gives "12345".
std::u16string Padded(int32_t value, size_t width) {
  std::u16string digits = Widen(std::to_string(value));
  if (value >= 0 && digits.size() < width) digits.insert(0, width - digits.size(), u'0');
  return digits;
}
}  // namespace

// Without a site, the change is still applied but nobody is told of it.
void PropertyGridCore::Notify(const char16_t* name) {
  if (site_) site_->PropertyChanged(name);
}

// ---- captions and access keys ----

void PropertyGridCore::UpdateAccessKeys() {
  // The same at variable goes through both lookups in turn, alphabetic caption first. accessKeys_
  // holds the two results joined in that order.
  int32_t at = 0;
  accessKeys_ = Utils::GetAccessKey(settings_.AlphabeticTabCaption, at) +
                Utils::GetAccessKey(settings_.CategorizedTabCaption, at);
}

// Both tab captions share this setter. The value is trimmed, a blank value is refused through
// InvalidValue, and an unchanged one returns before any relayout. The tabs are re-measured,
// repainted and their access keys rebuilt before Notify, so the site is told only once the widths
// and keys match the new text.
void PropertyGridCore::LetTabCaption(std::u16string& caption, std::u16string_view value, const char16_t* name) {
  const std::u16string text(Trim(value));
  if (text.empty()) InvalidValue();
  if (text == caption) return;
  caption = text;
  LayoutTabs();
  if (view_) view_->RepaintTabs();
  UpdateAccessKeys();
  Notify(name);
}

void PropertyGridCore::LetAlphabeticTabCaption(std::u16string_view caption) {
  LetTabCaption(settings_.AlphabeticTabCaption, caption, u"AlphabeticTabCaption");
}

void PropertyGridCore::LetCategorizedTabCaption(std::u16string_view caption) {
  LetTabCaption(settings_.CategorizedTabCaption, caption, u"CategorizedTabCaption");
}

void PropertyGridCore::OnAccessKeyPress(int16_t keyCode) {
  if (!settings_.ShowTabs) return;
  // The key code is taken as a single UTF-16 unit and upper-cased, so a lower-case key press
  // matches an upper-case access key.
  const std::u16string key = UpperCase(std::u16string(1, static_cast<char16_t>(keyCode)));
  int32_t at = 0;
  // at is carried from the first lookup into the second exactly as in UpdateAccessKeys, so the
  // keys compared are the same ones stored in accessKeys_. A switch happens only when the other
  // view is not already active.
  if (key == Utils::GetAccessKey(settings_.AlphabeticTabCaption, at) && settings_.ActiveView != zkAlphabetic)
    SetActiveView(zkAlphabetic);
  if (key == Utils::GetAccessKey(settings_.CategorizedTabCaption, at) && settings_.ActiveView != zkCatagorized)
    SetActiveView(zkCatagorized);
}

// ---- the window's own settings ----

void PropertyGridCore::LetAppearance(int32_t appearance) {
  // TreeBorder depends on appearance_, so this setter relays out the control as well as reframing
  // it. LetBorderStyle only reframes.
  if (appearance == appearance_) return;
  appearance_ = appearance;
  if (view_) view_->SetFrame(appearance_, borderStyle_);
  LayoutControl();
  Notify(u"Appearance");
}

void PropertyGridCore::LetBorderStyle(int32_t style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  if (view_) view_->SetFrame(appearance_, borderStyle_);
  Notify(u"BorderStyle");
}

void PropertyGridCore::LetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (view_) view_->SetEnabled(enabled);
  Notify(u"Enabled");
}

// Setting the same colour again returns early, with no notification and no repaint. The Refresh at
// the end is skipped while LockRefresh is on.
void PropertyGridCore::LetBackColor(OLE_COLOR colour) {
  if (colour == settings_.BackColor) return;
  settings_.BackColor = colour;
  if (view_) view_->SetColors(settings_.BackColor, settings_.ForeColor);
  Notify(u"BackColor");
  Refresh();
}

void PropertyGridCore::LetForeColor(OLE_COLOR colour) {
  if (colour == settings_.ForeColor) return;
  settings_.ForeColor = colour;
  if (view_) view_->SetColors(settings_.BackColor, settings_.ForeColor);
  Notify(u"ForeColor");
  Refresh();
}

// This is the shared repaint gate: it does nothing while LockRefresh is set or while no view is
// attached.
void PropertyGridCore::Refresh() {
  if (!settings_.LockRefresh && view_) view_->Refresh();
}

// ---- category rows ----

void PropertyGridCore::LetCategoryAppearance(int32_t appearance) {
  // Each category setter pushes the value into every category row of categorizedNodes_, notifies,
  // and repaints unless the alphabetic view is active.
  if (appearance == settings_.CategoryAppearance) return;
  settings_.CategoryAppearance = appearance;
  for (const auto& [key, row] : categorizedNodes_.Rows())
    if (row->IsCategory()) row->SetAppearance(appearance);
  Notify(u"CategoryAppearance");
  if (settings_.ActiveView != zkAlphabetic) RefreshTree();
}

void PropertyGridCore::LetCategoryBackColor(OLE_COLOR colour) {
  if (colour == settings_.CategoryBackColor) return;
  settings_.CategoryBackColor = colour;
  for (const auto& [key, row] : categorizedNodes_.Rows())
    if (row->IsCategory()) row->SetBackColor(colour == kButtonFace ? kNoColor : colour);
  Notify(u"CategoryBackColor");
  if (settings_.ActiveView != zkAlphabetic) RefreshTree();
}

void PropertyGridCore::LetCategoryBold(bool bold) {
  if (bold == settings_.CategoryBold) return;
  settings_.CategoryBold = bold;
  for (const auto& [key, row] : categorizedNodes_.Rows())
    if (row->IsCategory()) row->SetBold(bold);
  Notify(u"CategoryBold");
  if (settings_.ActiveView != zkAlphabetic) RefreshTree();
}

void PropertyGridCore::LetCategoryForeColor(OLE_COLOR colour) {
  if (colour == settings_.CategoryForeColor) return;
  settings_.CategoryForeColor = colour;
  for (const auto& [key, row] : categorizedNodes_.Rows())
    if (row->IsCategory()) row->SetForeColor(colour);
  Notify(u"CategoryForeColor");
  if (settings_.ActiveView != zkAlphabetic) RefreshTree();
}

void PropertyGridCore::LetCategorySeparator(std::u16string_view separator) {
  const std::u16string text(Trim(separator));
  // The separator is trimmed, and a blank one is refused with a description prefixed
  // "CategorySeparator : ".
  if (text.empty()) InvalidValue(u"ZkProp", u"CategorySeparator : " + ErrorDescription(err::InvalidPropertyValue));
  if (text == settings_.CategorySeparator) return;
  // properties_ is indexed from 1 to Count(), and an item that comes back null is skipped. The old
  // separator must still be in settings_ while this loop rewrites the category texts, which is why
  // the assignment comes after it.
  for (int32_t i = 1; i <= properties_.Count(); ++i)
    if (const CPropertyRef p = properties_.Item(Variant(i))) p->ReplaceInCategory(settings_.CategorySeparator, text);
  settings_.CategorySeparator = text;
  Notify(u"CategorySeparator");
}

void PropertyGridCore::LetCustomSort(bool v) {
  // Only the flag is stored and announced; nothing is re-sorted here.
  if (v == settings_.CustomSort) return;
  settings_.CustomSort = v;
  Notify(u"CustomSort");
}

void PropertyGridCore::LetDefaultCategory(std::u16string_view category) {
  // Unlike the captions and the separator, the default category is neither trimmed nor checked, so
  // an empty value is accepted.
  if (category == settings_.DefaultCategory) return;
  settings_.DefaultCategory = std::u16string(category);
  Notify(u"DefaultCategory");
}

// ---- the font ----

void PropertyGridCore::SetFont(const StdFontRef& font) {
  // The copy runs only for a non-null font that is a different object and differs in its
  // attributes. The repaint, editor fonts, Notify and Refresh happen in every case. copyingFont_
  // makes FontChanged return at once for as long as the copy runs. The catch clears the flag
  // before rethrowing, so later font changes are not ignored.
  if (font && font != font_ && IsFontDifferent(*font, *font_)) {
    copyingFont_ = true;
    try {
      CopyStdFont(*font_, *font);
    } catch (...) {
      copyingFont_ = false;
      throw;
    }
    copyingFont_ = false;
  }
  if (view_) view_->RepaintTabs();
  UpdateEditorFonts();
  Notify(u"Font");
  Refresh();
}

void PropertyGridCore::FontChanged() {
  // During SetFont's own copy this returns at once, because SetFont repaints afterwards and also
  // notifies.
  if (copyingFont_) return;
  if (view_) view_->RepaintTabs();
  UpdateEditorFonts();
  Refresh();
}

// ---- the rows' look ----

void PropertyGridCore::LetGrid(int32_t grid) {
  // Grid repaints the tree and then notifies. Headers notifies and then relays out the control,
  // because showing or hiding the headers changes the tree's usable height.
  if (grid == settings_.Grid) return;
  settings_.Grid = grid;
  RefreshTree();
  Notify(u"Grid");
}

void PropertyGridCore::LetHeaders(int32_t headers) {
  if (headers == settings_.Headers) return;
  settings_.Headers = headers;
  Notify(u"Headers");
  if (view_) view_->RepaintHeaders();
  LayoutControl();
}

void PropertyGridCore::LetHighlightBackColor(OLE_COLOR colour) {
  if (colour == settings_.HighlightBackColor) return;
  settings_.HighlightBackColor = colour;
  Notify(u"HighlightBackColor");
  // The repaint is skipped when no row is selected.
  if (selectedNode_) RefreshTree();
}

void PropertyGridCore::LetHighlightForeColor(OLE_COLOR colour) {
  if (colour == settings_.HighlightForeColor) return;
  settings_.HighlightForeColor = colour;
  Notify(u"HighlightForeColor");
  if (selectedNode_) RefreshTree();
}

// The value is held in pixels in m_fIndentation and converted to twips on each read.
float PropertyGridCore::Indentation() const { return static_cast<float>(PixelsToScaleX(m_fIndentation)); }

void PropertyGridCore::LetIndentation(float indentation) {
  // A value that is not a number is refused like a negative one.
  if (!std::isfinite(indentation) || indentation < 0)
    InvalidValue(u"Indentation : ", ErrorDescription(err::InvalidPropertyValue));
  // The comparison is made after conversion, so two twip values that give the same pixels count as
  // unchanged.
  const float pixels = static_cast<float>(ScaleXToPixels(indentation));
  if (pixels == m_fIndentation) return;
  m_fIndentation = pixels;
  Notify(u"Indentation");
  // Under LockRefresh only the value is stored; LetLockRefresh(false) later recalculates the rows
  // and repaints.
  if (!settings_.LockRefresh) {
    UpdateVisibleNodes();
    RefreshTree();
  }
}

void PropertyGridCore::LetLineColor(OLE_COLOR colour) {
  if (colour == settings_.LineColor) return;
  settings_.LineColor = colour;
  Notify(u"LineColor");
  // The range test depends on zkGridSolid through zkVertDotted being consecutive values;
  // PositionEditor uses the same test.
  if (settings_.ActiveView != zkAlphabetic || (settings_.Grid >= zkGridSolid && settings_.Grid <= zkVertDotted))
    RefreshTree();
}

void PropertyGridCore::LetLockRefresh(bool lock) {
  if (lock == settings_.LockRefresh) return;
  settings_.LockRefresh = lock;
  // Unlocking catches up in this order because UpdateVisibleNodes reads scroll_.Visible and
  // scroll_.Value, which UpdateScrollBar sets. Locking stores the flag and does nothing more.
  if (!lock) {
    UpdateScrollBar();
    UpdateVisibleNodes();
    RefreshTree();
  }
}

void PropertyGridCore::LetNameCaption(std::u16string_view caption) {
  // Header captions accept any text, including an empty one.
  if (caption == settings_.NameCaption) return;
  settings_.NameCaption = std::u16string(caption);
  Notify(u"NameCaption");
  if (view_) view_->RepaintHeaders();
}

void PropertyGridCore::LetValueCaption(std::u16string_view caption) {
  if (caption == settings_.ValueCaption) return;
  settings_.ValueCaption = std::u16string(caption);
  Notify(u"ValueCaption");
  if (view_) view_->RepaintHeaders();
}

void PropertyGridCore::SetPicture(const PictureRef& picture) {
  if (picture == picture_) return;
  // A picture of type None is stored as null. The comparison above is against the raw argument, so
  // passing a None picture while picture_ is null still repaints.
  picture_ = picture && picture->Type() != Picture::None ? picture : nullptr;
  Notify(u"Picture");
  RefreshTree();
}

void PropertyGridCore::LetPictureLayout(int32_t layout) {
  if (layout == settings_.PictureLayout) return;
  settings_.PictureLayout = layout;
  Notify(u"PictureLayout");
  RefreshTree();
}

void PropertyGridCore::LetPropertyBackColor(OLE_COLOR colour) {
  if (colour == settings_.PropertyBackColor) return;
  settings_.PropertyBackColor = colour;
  Notify(u"PropertyBackColor");
  RefreshTree();
}

void PropertyGridCore::LetPropertyForeColor(OLE_COLOR colour) {
  if (colour == settings_.PropertyForeColor) return;
  settings_.PropertyForeColor = colour;
  Notify(u"PropertyForeColor");
  RefreshTree();
}

void PropertyGridCore::LetReadOnlyPropertyColor(OLE_COLOR colour) {
  if (colour == settings_.ReadOnlyPropertyColor) return;
  settings_.ReadOnlyPropertyColor = colour;
  Notify(u"ReadOnlyPropertyColor");
  RefreshTree();
}

void PropertyGridCore::LetReadOnly(bool readOnly) {
  if (readOnly == settings_.ReadOnly) return;
  settings_.ReadOnly = readOnly;
  RefreshTree();
  Notify(u"ReadOnly");
}

void PropertyGridCore::LetUnicode(bool unicode) {
  if (unicode == settings_.Unicode) return;
  settings_.Unicode = unicode;
  Refresh();
  Notify(u"Unicode");
}

void PropertyGridCore::LetTreeStyle(int32_t style) {
  if (style == settings_.TreeStyle) return;
  settings_.TreeStyle = style;
  UpdateVisibleNodes();
  RefreshTree();
  Notify(u"TreeStyle");
}

// ---- panes, tabs, tooltip ----

void PropertyGridCore::LetShowDescription(bool show) {
  if (show == settings_.ShowDescription) return;
  settings_.ShowDescription = show;
  // Hiding the description hides the splitter's bottom pane. The relayout follows because the
  // tree's height changes.
  containerSplitter_.HidePane(show ? CSplitter::kNoPane : CSplitter::kBottomPane);
  LayoutControl();
  Notify(u"ShowDescription");
}

void PropertyGridCore::LetShowTabs(bool show) {
  if (show == settings_.ShowTabs) return;
  settings_.ShowTabs = show;
  // The tab container is laid out first because it places the tree container, whose size
  // LayoutControl then reads.
  LayoutTabContainer();
  LayoutControl();
  Notify(u"ShowTabs");
}

void PropertyGridCore::LetShowToolTip(bool show) {
  if (show == settings_.ShowToolTip) return;
  settings_.ShowToolTip = show;
  // Hiding the tooltip also deactivates any tooltip at once; showing it only sets the flag.
  if (!show && tooltip_) tooltip_->Activate(false);
  Notify(u"ShowToolTip");
}

void PropertyGridCore::LetRecordsetToolbar(int32_t mode) {
  if (mode == settings_.RecordsetToolbar) return;
  settings_.RecordsetToolbar = mode;
  // The toolbar is laid out before the tab container so that LayoutTabContainer subtracts the new
  // RecordsetToolbarHeight.
  LayoutRecordsetToolbar();
  UpdateEditorFonts();
  LayoutTabContainer();
}

// ---- sorting ----

void PropertyGridCore::LetSorted(bool sorted) {
  // Runs also for an unchanged value: True again sorts again. Each step stands alone.
  settings_.Sorted = sorted;
  // Unlike the other setters, this one sends no change notification.
  if (view_) view_->RepaintHeaders();
  if (sorted) Guarded([&] { SortNodes(nullptr, settings_.SortOrder, true); });
  if (!settings_.LockRefresh) {
    Guarded([&] { UpdateScrollBar(); });
    Guarded([&] { UpdateVisibleNodes(); });
    RefreshTree();
  }
}

void PropertyGridCore::LetSortOrder(int32_t order) {
  // Nothing is re-sorted here; the new order takes effect on the next LetSorted(true).
  if (order == settings_.SortOrder) return;
  settings_.SortOrder = order;
  if (view_) view_->RepaintHeaders();
  Notify(u"SortOrder");
}

// ---- selection, divider, description ----

void PropertyGridCore::SetSelectedProperty(const CPropertyRef& property) {
  // A null property clears the selection, and re-selecting the current property returns early. A
  // hidden property raises InvalidAction. The row is then looked up in nodes_ by the same internal
  // key, as a property row.
  if (property && property == SelectedProperty()) return;
  if (!property) {
    SelectNode(nullptr);
    return;
  }
  if (!property->Visible()) Raise(err::InvalidAction, u"ZkProp");
  // Only this very object, held under its internal key, belongs to this grid.
  if (properties_.ItemByInternalKey(property->InternalKey()) != property) Raise(err::AlienProperty, u"ZkProp");
  SelectNode(nodes_->Item(property->InternalKey(), kPropertyRow));
}

void PropertyGridCore::LetColumnDividerPosition(float position) {
  // Not a number: automatic.
  SetColumnDivider(std::isfinite(position) ? position : -1.0f);
}

float PropertyGridCore::DescriptionPaneHeight() const {
  // The height is what lies below the splitter within Background, in Background's units.
  return static_cast<float>(ScaleHeight(GridWindow::Background) - containerSplitter_.SplitterLocation());
}

void PropertyGridCore::LetDescriptionPaneHeight(float height) {
  double h = height;
  // A zero, negative or non-number height fits the pane to the selected property's help text, or
  // to an empty text with no selection. MeasureDescription's pixels are converted to Background's
  // units.
  if (!std::isfinite(h) || h <= 0) {
    const CPropertyRef p = SelectedProperty();
    h = Node(GridWindow::Background).ScaleYFromPixels(MeasureDescription(p ? p->Help() : std::u16string()));
  }
  // The splitter is placed h above Background's bottom. The tree's height changes as a result, so
  // the scroll bar is updated and the selected row brought back into view.
  containerSplitter_.SetSplitterLocation(static_cast<float>(ScaleHeight(GridWindow::Background) - h));
  UpdateScrollBar();
  if (selectedNode_) EnsureVisible(selectedNode_);
}

// ---- version, categories ----

std::u16string PropertyGridCore::VersionText(int32_t major, int32_t minor, int32_t revision) {
  // For example, 2, 5, 31 gives "2.05.0031": the minor number is padded to at least two digits and
  // the revision to four.
  return Widen(std::to_string(major)) + u"." + Padded(minor, 2) + u"." + Padded(revision, 4);
}

std::u16string PropertyGridCore::Version() const {
  return VersionText(ZKPROP_VERSION_MAJOR, ZKPROP_VERSION_MINOR, ZKPROP_VERSION_REVISION);
}

void PropertyGridCore::ExpandCategory(std::u16string_view path, bool expand) {
  const std::u16string trimmed(Trim(path));
  if (trimmed.empty()) return;
  // Row keys join the path's segments with NUL characters, so the segments {"A", "B"} are looked
  // up as "A" and then "A\0B".
  const std::vector<std::u16string> parts = CategorySegments(trimmed, settings_.CategorySeparator);
  std::u16string key;
  CNodeRef row;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!key.empty()) key.push_back(u'\0');
    key += parts[i];
    row = categorizedNodes_.Item(key, kCategoryRow);
    // A missing segment stops the walk; ancestors already expanded stay expanded.
    if (!row) return;
    if (expand && !row->Expanded()) row->SetExpanded(true);
  }
  // When expanding, the loop has already opened every level, so this line changes nothing. When
  // collapsing, only the last row is collapsed, and its ancestors keep their state.
  if (row && row->Expanded() != expand) row->SetExpanded(expand);
}

}  // namespace zkprop
