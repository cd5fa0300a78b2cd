#pragma once

// What a backend of the layer does: it makes the window system's controls and forms where
// the layer asks, sets and reads their text and state, shows, focuses and closes them, runs
// the message loop and shows the standard boxes. Every decision of a form (which controls
// take the focus and in what order, what closing a form does, when the program ends) is the
// layer's own, in vcl/*.cpp.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/String.h"

namespace vcl {

// A control of the window system, placed on its form when it was made and removed from it
// when it is destroyed.
class NativeControl : public TObject {
 public:
  // The caption, or an edit box's text.
  virtual String Text() const = 0;
  virtual void SetText(const String& Text) = 0;
  // Whether a check box is ticked.
  virtual bool Checked() const = 0;
  // Paints the control at once, also while the message loop is not running.
  virtual void Repaint() = 0;
};

// A top-level window of the window system and the controls on it. A control's description
// gives its place in pixels at 96 pixels per inch; the backend turns that into the window
// system's pixels in one place.
class NativeForm : public TObject {
 public:
  virtual std::unique_ptr<NativeControl> AddLabel(const TLabelDescription& Description) = 0;
  // An edit box that takes a dropped file's name as its text.
  virtual std::unique_ptr<NativeControl> AddEdit(const TEditDescription& Description) = 0;
  // A push button that runs `Click` when it is pressed.
  virtual std::unique_ptr<NativeControl> AddButton(const TButtonDescription& Description,
                                                   std::function<void()> Click) = 0;
  virtual std::unique_ptr<NativeControl> AddCheckBox(const TCheckBoxDescription& Description) = 0;
  virtual std::unique_ptr<NativeControl> AddPanel(const TPanelDescription& Description) = 0;

  // `Label` names `Control` for screen readers; on Windows, as the system expects, it stands
  // right before it in the tab order. Called before SetTabOrder.
  virtual void SetFocusControl(NativeControl& Label, NativeControl& Control) = 0;
  // Tab and the dialog keys go through exactly `Stops`, in this order.
  virtual void SetTabOrder(const std::vector<NativeControl*>& Stops) = 0;
  // Shows and activates the form at its place and gives `Focus` (if any) the focus.
  virtual void Show(NativeControl* Focus) = 0;
  // The same, modal: no other window takes input until EndModal, then it is hidden again.
  virtual void ShowModal(NativeControl* Focus) = 0;
  virtual void EndModal() = 0;
  virtual void Hide() = 0;
};

// What the open-file dialog is asked to show, and what the person chose in it.
struct TOpenDialogRequest {
  std::vector<TFilterEntry> Filter;
  String FileName;
  // 1 for the filter's first entry.
  int FilterIndex = 1;
  bool HideReadOnly = false;
};
struct TOpenDialogChoice {
  String FileName;
  int FilterIndex = 1;
};

// The window system's connection, its message loop and its standard boxes.
class NativeApplication : public TObject {
 public:
  virtual void Initialize() = 0;
  // The arguments the program was started with, after its own name.
  virtual std::vector<String> Arguments() const = 0;
  // The window of `Form`. When the person closes it, the backend calls `Form.Close()`.
  virtual std::unique_ptr<NativeForm> NewForm(TForm& Form, const TFormDescription& Description) = 0;
  // Runs the message loop until Terminate.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  // A message box with an OK button; returns when it is closed.
  virtual void ShowMessageBox(const String& Caption, const String& Text,
                              TMsgDlgType Type) noexcept = 0;
  // The open-file dialog, modal; nothing when the person cancelled it.
  virtual std::optional<TOpenDialogChoice> ExecuteOpenDialog(const TOpenDialogRequest& Request) = 0;
};

// The backend's application, defined by the backend a program is linked with.
std::unique_ptr<NativeApplication> NewNativeApplication();

}  // namespace vcl
