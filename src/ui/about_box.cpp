/*
 * Builds the two windows that show the program's identity. One is an About dialog with the icon,
 * name, version and a short description. The other is a splash screen whose picture is painted
 * once into a fixed 420 by 220 pixmap. Both read the version through ProgramVersion and share one
 * description, so their texts agree.
 */
#include "ui/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/button_icons.h"
#include "workspace/program_version.h"

namespace kurvo {

QString ProgramVersion() { return kProgramVersion; }

namespace {
const char* kDescription =
    "A graph editor for teaching and learning mathematics: type a formula the way "
    "it is written in a lesson and see its graph.";
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Kurvo32");
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(64, 64));
    auto* text = new QLabel(
        QString("<h2>Kurvo32</h2><p>Version %1</p><p>%2</p>").arg(ProgramVersion(), kDescription), this);
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    // Top alignment keeps the icon level with the heading when the text wraps taller, and stretch
    // 1 gives the spare width to the text.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

namespace {
QPixmap SplashPicture() {
    QPixmap pixmap(420, 220);
    pixmap.fill(QColor(0xFA, 0xFA, 0xF6));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x15, 0x65, 0xC0), 2));
    // The inset keeps the two-pixel pen inside the pixmap's edge.
    p.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
    ApplicationIcon().paint(&p, QRect(24, 24, 72, 72));
    QFont title = p.font();
    title.setPointSize(22);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x20, 0x20, 0x20));
    // The title box starts to the right of the icon, which spans columns 24 to 96.
    p.drawText(QRect(112, 28, 290, 40), Qt::AlignLeft | Qt::AlignVCenter, "Kurvo32");
    // The body font is copied from the bold title font, so bold has to be turned off again.
    QFont body = p.font();
    body.setPointSize(10);
    body.setBold(false);
    p.setFont(body);
    p.drawText(QRect(112, 70, 290, 20), Qt::AlignLeft, "Version " + ProgramVersion());
    p.drawText(QRect(24, 112, 372, 80), Qt::AlignLeft | Qt::TextWordWrap, kDescription);
    return pixmap;
}
}  // namespace

// The picture is painted before the splash screen exists and is passed to the base constructor.
TSplashWindow::TSplashWindow() : QSplashScreen(SplashPicture()) {}

}  // namespace kurvo
