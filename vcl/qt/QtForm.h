#pragma once

#include <QEventLoop>

#include "FormWidget.h"
#include "vcl/Native.h"

namespace vcl {

class QtForm final : public NativeForm {
 public:
  QtForm(TForm& Form, const TFormDescription& Description);

  std::unique_ptr<NativeControl> AddLabel(const TLabelDescription& Description) override;
  std::unique_ptr<NativeControl> AddEdit(const TEditDescription& Description) override;
  std::unique_ptr<NativeControl> AddButton(const TButtonDescription& Description,
                                           std::function<void()> Click) override;
  std::unique_ptr<NativeControl> AddCheckBox(const TCheckBoxDescription& Description) override;
  std::unique_ptr<NativeControl> AddPanel(const TPanelDescription& Description) override;

  void SetTabOrder(const std::vector<NativeControl*>& Stops) override;
  void Show(NativeControl* Focus) override;
  void ShowModal(NativeControl* Focus) override;
  void EndModal() override;
  void Hide() override;

 private:
  // Puts `Widget` on the form at its designed place and size, under the control's name.
  std::unique_ptr<NativeControl> Place(QWidget* Widget, const TControlDescription& Control);

  TFormDescription description_;
  FormWidget widget_;
  QEventLoop* modalLoop_ = nullptr;
};

}  // namespace vcl
