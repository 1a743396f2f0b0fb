// The main window's output: printing, printer set-up, picture files and
// the clipboard, all from the picture the window shows.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "expr/encoding.h"
#include "output/picture_files.h"
#include "output/print_job.h"
#include "plot/graph_window.h"
#include "ui/main_form.h"
#include "ui/print_dialog.h"
#include "ui/qimage_canvas.h"
#include "ui/vector_picture.h"
#include "workspace/data_files.h"

namespace kurvo {

namespace {
// The save dialog's filters, in the order of its list.
struct PictureFilter {
    const char* text;
    PictureFormat format;
};
// The index of the selected filter in the save dialog is used to index this array, so the filter
// list and this array must stay in the same order.
constexpr PictureFilter kPictureFilters[] = {
    {"Bitmap (.bmp) (*.bmp)", PictureFormat::Bmp},
    {"Gif (.gif) (*.gif)", PictureFormat::Gif},
    {"SVG (.svg) (*.svg)", PictureFormat::Svg},
    {"PDF (.pdf) (*.pdf)", PictureFormat::Pdf},
};
}  // namespace

void TMainForm::WireOutputEntries() {
    const auto bind = [this](const char* caption, void (TMainForm::*command)()) {
        QAction* a = Action(caption);
        a->setEnabled(true);
        a->setProperty("built", true);
        // The busy check happens at trigger time, so each output command is ignored while a plot
        // runs.
        connect(a, &QAction::triggered, this, [this, command] {
            // Not while a plot runs: the picture is still being drawn.
            if (busyDepth_ == 0) (this->*command)();
        });
    };
    bind("&Print", &TMainForm::PrintGraph);
    bind("Printer Setup", &TMainForm::PrinterSetup);
    bind("Save as &Picture", &TMainForm::SavePicture);
}

const QImage* TMainForm::DisplayImage() const {
    const QImage* picture = PictureImage();
    const qreal ratio = devicePixelRatioF();
    const RecordingCanvas* recording = graph_ ? graph_->PictureRecording() : nullptr;
    const bool smooth = graph_ && graph_->Settings.SmoothLines();
    // The raw picture is returned when there is no recording, or when the ratio is at most 1 and
    // lines are not smoothed.
    if (!picture || (ratio <= 1 && !smooth) || !recording) return picture;
    // Drawn again only when the picture changed since.
    if (displayImage_.isNull() || displayKey_ != picture->cacheKey() || displayOps_ != recording->OperationCount() ||
        displayImage_.devicePixelRatio() != std::max<qreal>(ratio, 1) || displaySmooth_ != smooth) {
        displayImage_ = ShownPicture(*recording, *picture, ratio, smooth);
        displayKey_ = picture->cacheKey();
        displayOps_ = recording->OperationCount();
        displaySmooth_ = smooth;
    }
    return &displayImage_;
}

void TMainForm::CopyGraphToClipboard() {
    // The clipboard receives the displayed image, so it carries the same high-DPI or smoothed
    // rendering as the screen.
    if (const QImage* image = DisplayImage()) QApplication::clipboard()->setImage(*image);
}

void TMainForm::PrintGraph() {
    // One printer object is kept and shared with PrinterSetup, so page settings made there apply
    // to printing.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printDialog_) printDialog_ = std::make_unique<TKurvoPrintDialog>(*printer_, this);
    if (!printDialog_->Execute()) return;
    PrintOn(*printer_, printDialog_->PercentText());
}

bool TMainForm::PrintOn(QPrinter& printer, const QString& percentText) {
    std::string message;
    // The percentage is read from the dialog's text in Cp1252. If it cannot be parsed, the message
    // is shown and nothing is printed.
    const auto percent = PrintPercentage(Utf8ToCp1252(percentText.toStdString()), &message);
    if (!percent) {
        ShowError(message);
        return false;
    }
    PrintRequest request;
    if (const QImage* picture = PictureImage()) request.picture = *picture;
    if (const RecordingCanvas* recording = graph_->PictureRecording()) {
        const bool smooth = graph_->Settings.SmoothLines();
        // When a recording exists, the print replays it as vector drawing at the printer's
        // resolution. Otherwise only the raster picture is sent.
        request.draw = [recording, smooth](QPainter& p, const QRectF& r, double dots) {
            ReplayOnto(*recording, p, r, dots, smooth);
        };
    }
    const int last = graph_->Settings.LastGraph;
    // The caption text is taken only when the newest graph slot is within the slot range.
    if (last >= 0 && last < kGraphSlotCount) request.graphText = graph_->Slots.GraphText[last];
    // pointSize gives -1 for a font sized in pixels, so at least 1 point is used.
    request.windowFontPoints = std::max(1, font().pointSize());
    request.background = graph_->Settings.BackgroundColour;
    kurvo::PrintGraph(printer, *percent, request);
    return true;
}

void TMainForm::PrinterSetup() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void TMainForm::SavePicture() {
    // The dialog is made once and kept, so its folder and chosen filter carry over to the next
    // save. Its first folder is the documents folder when no dialog folder is known.
    if (!pictureDialog_) {
        pictureDialog_ = new QFileDialog(this, "Save as Picture");
        pictureDialog_->setAcceptMode(QFileDialog::AcceptSave);
        QStringList filters;
        for (const auto& f : kPictureFilters) filters << f.text;
        pictureDialog_->setNameFilters(filters);
        pictureDialog_->setDirectory(NearestExistingFolder(
            dialogFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                    : dialogFolder_));
    }
    if (pictureDialog_->exec() != QDialog::Accepted || pictureDialog_->selectedFiles().isEmpty()) return;
    // If the selected filter is not found, indexOf gives -1, which becomes 0, the bitmap format.
    const int filter = static_cast<int>(pictureDialog_->nameFilters().indexOf(pictureDialog_->selectedNameFilter()));
    SavePictureAs(pictureDialog_->selectedFiles().first(), std::max(0, filter));
}

void TMainForm::SavePictureAs(const QString& name, int filter) {
    // The clamp keeps the index within the four filters.
    const PictureFormat format = kPictureFilters[std::clamp(filter, 0, 3)].format;
    const QImage* picture = PictureImage();
    const RecordingCanvas* recording = graph_->PictureRecording();
    if (!picture || !recording) {
        ShowError(PictureSaveFailure("nothing has been drawn yet"));
        return;
    }
    // Files are rendered at a pixel ratio of 1, whatever the screen's ratio.
    const QImage shown = ShownPicture(*recording, *picture, 1, graph_->Settings.SmoothLines());
    const std::string failure = kurvo::SavePicture(PictureFileName(name, format), format, *recording, shown);
    if (!failure.empty()) ShowError(failure);
}

}  // namespace kurvo
