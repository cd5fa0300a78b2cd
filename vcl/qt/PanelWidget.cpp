/*
 * Paints a caption inside two nested bevels and exposes it to screen readers. A caption given to
 * setText is stored, scheduled for repainting and announced as a name change, and PanelAccessible
 * answers the resulting query from the widget itself.
 */
#include "vcl/qt/PanelWidget.h"

#include <qdrawutil.h>

#include <QPainter>

namespace vcl {

namespace {

// Draws `Cut` around `Area` and returns what is left inside it.
QRect DrawBevel(QPainter& Painter, const QRect& Area, TBevelCut Cut, const QPalette& Palette) {
  if (Cut == bvNone) {
    return Area;
  }
  // The bevel is one pixel wide, so an area of 100 by 20 leaves 98 by 18.
  qDrawShadePanel(&Painter, Area, Palette, Cut == bvLowered, 1);
  return Area.adjusted(1, 1, -1, -1);
}

}  // namespace

PanelWidget::PanelWidget(const QString& Caption, TBevelCut Outer, TBevelCut Inner)
    : caption_(Caption), outer_(Outer), inner_(Inner) {}

void PanelWidget::setText(const QString& Caption) {
  caption_ = Caption;
  update();
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

PanelAccessible::PanelAccessible(PanelWidget* Panel)
    : QAccessibleWidget(Panel, QAccessible::StatusBar) {}

QString PanelAccessible::text(QAccessible::Text Kind) const {
  return Kind == QAccessible::Name ? static_cast<PanelWidget*>(widget())->text()
                                   : QAccessibleWidget::text(Kind);
}

QAccessibleInterface* PanelAccessible::For(const QString& ClassName, QObject* Object) {
  // The cast gives null for any other object, and a null result leaves that object to Qt's other
  // factories.
  auto* panel = qobject_cast<PanelWidget*>(Object);
  return ClassName == QLatin1String(PanelWidget::staticMetaObject.className()) && panel != nullptr
             ? new PanelAccessible(panel)
             : nullptr;
}

void PanelWidget::paintEvent(QPaintEvent* /*Event*/) {
  QPainter painter(this);
  // The inner bevel goes into what the outer one left.
  QRect area = DrawBevel(painter, rect(), outer_, palette());
  area = DrawBevel(painter, area, inner_, palette());
  painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

}  // namespace vcl
