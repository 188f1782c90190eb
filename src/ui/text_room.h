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

// Gives every control of `root` whose text is wider than the control a smaller pixel size of its
// font, one pixel at a time down to `smallestPixels`, until the text fits: the designed sizes of the
// windows stay, and the text is what gives way.
void shrinkTextsToFit(QWidget* root, int smallestPixels = 9);
