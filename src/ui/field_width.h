#pragma once
// Widths of text fields from the text they must show, through the style's
// own measure of a line edit's frame and margins, so a field fits its
// text at any font, screen scale and style.
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kurvo {

// The width a line edit needs to show `sample` whole.
inline int FieldWidthFor(const QLineEdit* edit, const QString& sample) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    const QFontMetrics metrics = edit->fontMetrics();
    // The line edit's own margin of 2 on each side, and the cursor.
    const int text = metrics.horizontalAdvance(sample) + 4 + margins.left() + margins.right() + 2;
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), edit).width();
}

}  // namespace kurvo
