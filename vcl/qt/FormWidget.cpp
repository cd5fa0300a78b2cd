/*
 * Hands each close of the window to the callback it was built with, once accepted.
 */
#include "vcl/qt/FormWidget.h"

#include <QCloseEvent>

namespace vcl {

FormWidget::FormWidget(Qt::WindowFlags Flags, std::function<void()> OnClose)
    : QWidget(nullptr, Flags), onClose_(std::move(OnClose)) {}

void FormWidget::closeEvent(QCloseEvent* Event) {
  Event->accept();
  onClose_();
}

}  // namespace vcl
