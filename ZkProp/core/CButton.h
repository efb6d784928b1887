// One picture button of the grid's record toolbar: the window that shows it and
// three stored flags that the grid itself neither sets nor reads.
#pragma once
#include "automation/Variant.h"

namespace zkprop {

class CButton : public px::automation::AutoObject {
 public:
  const px::automation::ObjectRef& PictureContainer() const { return pictureContainer_; }
  void SetPictureContainer(px::automation::ObjectRef container) { pictureContainer_ = std::move(container); }
  bool Highlighted() const { return highlighted_; }
  void SetHighlighted(bool v) { highlighted_ = v; }
  bool Pressed() const { return pressed_; }
  void SetPressed(bool v) { pressed_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }

 private:
  px::automation::ObjectRef pictureContainer_;
  bool highlighted_ = false;
  bool pressed_ = false;
  bool enabled_ = true;
};

}  // namespace zkprop
