// What a control asks of its host: ambient properties, run mode, the notice that
// a saved property changed, and a sink for diagnostic lines.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/StdFont.h"

namespace px::automation {

class ControlSite {
 public:
  virtual ~ControlSite() = default;
  // The host's font; a control copies it, never keeps it.
  virtual StdFontRef AmbientFont() const = 0;
  // The host's scale units; "Twip" unless the host says otherwise.
  virtual std::u16string AmbientScaleUnits() const { return u"Twip"; }
  // Controls here always run in run mode (there is no design mode).
  bool UserMode() const { return true; }
  // A saved property of the control changed (the host marks its form changed).
  virtual void PropertyChanged(std::u16string_view name) = 0;
  // A diagnostic line of the control.
  virtual void DebugLog(std::u16string_view line) = 0;
  // Asks the host to switch its container's own scale to the mode (a control
  // whose container measures in a user scale asks for twips). Nothing by default.
  virtual void SetContainerScaleMode(int16_t mode) { (void)mode; }
};

// A site that records what the control tells it, for tests and for hosts that
// need no more.
class RecordingControlSite : public ControlSite {
 public:
  RecordingControlSite() : font_(StdFont::Create()) {}
  StdFontRef AmbientFont() const override { return font_; }
  void SetAmbientFont(StdFontRef font) { font_ = std::move(font); }
  std::u16string AmbientScaleUnits() const override { return scaleUnits_; }
  void SetAmbientScaleUnits(std::u16string units) { scaleUnits_ = std::move(units); }
  void SetContainerScaleMode(int16_t mode) override { containerScaleModes_.push_back(mode); }
  // The modes the control asked its container to switch to, in order.
  const std::vector<int16_t>& ContainerScaleModes() const { return containerScaleModes_; }
  void PropertyChanged(std::u16string_view name) override { changed_.emplace_back(name); }
  void DebugLog(std::u16string_view line) override { log_.emplace_back(line); }

  const std::vector<std::u16string>& Changed() const { return changed_; }
  const std::vector<std::u16string>& Log() const { return log_; }
  void Clear() {
    changed_.clear();
    log_.clear();
  }

 private:
  StdFontRef font_;
  std::u16string scaleUnits_ = u"Twip";
  std::vector<int16_t> containerScaleModes_;
  std::vector<std::u16string> changed_;
  std::vector<std::u16string> log_;
};

}  // namespace px::automation
