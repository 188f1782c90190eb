#pragma once
class QWidget;

// The width a control's own text needs and the width the control gives it. Controls that show no
// text of their own, wrap it or shrink it themselves need nothing.
struct TextRoom {
    int need = 0;
    int room = 0;
    bool fits() const { return need <= room; }
};
TextRoom textRoom(const QWidget* control);

