#pragma once

#include <QVariant>
#include <QWidget>
#include <memory>

#include "vcl/Native.h"
#include "vcl/qt/QtText.h"

namespace vcl {

// A control's widget. Its text and state are the widget's Qt properties "text" and
// "checked", under which every widget of this backend that has them keeps them.
class QtControl final : public NativeControl {
 public:
  explicit QtControl(QWidget* Widget) : widget_(Widget) {}
  QWidget& Widget() const { return *widget_; }

  String Text() const override { return FromQString(widget_->property("text").toString()); }
  void SetText(const String& Text) override { widget_->setProperty("text", ToQString(Text)); }
  bool Checked() const override { return widget_->property("checked").toBool(); }
  void Repaint() override { widget_->repaint(); }

 private:
  std::unique_ptr<QWidget> widget_;
};

}  // namespace vcl
