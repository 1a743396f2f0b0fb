#pragma once
// What screen readers are told about controls whose own text is not a name:
// a combo box with an accessible name speaks it (Qt on Linux would speak
// the box's current text instead), and a control without a name takes its
// tooltip or the text of its label.
class QWidget;

namespace kurvo {

// Once per program, before any window is shown.
void InstallAccessibleNames();
// Names every interactive control under `root` that has none yet, from its
// tooltip, its buddy label or the label beside it in a form layout.
void NameUnnamedControls(QWidget* root);

}  // namespace kurvo
