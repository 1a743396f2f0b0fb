/*
 * Produces the graph from its recorded drawing commands, in one of three ways: as SVG or PDF
 * bytes, as a raster redrawn at a given scale, or replayed onto any painter inside a target
 * rectangle. Each way replays the recording through a PainterCanvas sized to the picture.
 * SavePicture sends SVG and PDF through the vector encoder and an atomic write, and every other
 * format to the raster saver with the image given.
 */
#include "ui/vector_picture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>

#include "plot/recording_canvas.h"
#include "ui/painter_canvas.h"
#include "workspace/atomic_write.h"

namespace kurvo {

namespace {
void Replay(const RecordingCanvas& picture, QPainter& painter, bool smooth = true) {
    PainterCanvas canvas(painter, picture.width(), picture.height(), smooth);
    picture.Replay(canvas);
}
}  // namespace

QByteArray EncodeVectorPicture(const RecordingCanvas& picture, PictureFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const int w = picture.width(), h = picture.height();
    if (format == PictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(w, h));
        svg.setViewBox(QRect(0, 0, w, h));
        svg.setResolution(96);
        svg.setTitle("Kurvo32 graph");
        {
            // The painter ends with this block, so the generator has written the whole document
            // before its header is edited below.
            QPainter painter(&svg);
            Replay(picture, painter);
        }
        // The generator gives the size in millimetres; the picture is
        // measured in pixels, as the window shows it.
        const qsizetype root = bytes.indexOf("<svg");
        const qsizetype end = root < 0 ? -1 : bytes.indexOf('\n', root);
        // Replaces the root tag's first line with width and height in pixels; if no "<svg"
        // followed by a line end is found, the document stays as generated.
        if (end > root)
            bytes.replace(root, end - root,
                          QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(w).arg(h).toUtf8());
    } else if (format == PictureFormat::Pdf) {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        // At 96 pixels per inch a pixel is 0.75 points, so an 800 by 600 picture gives a page of
        // 600 by 450 points.
        pdf.setPageSize(QPageSize(QSizeF(w * 0.75, h * 0.75), QPageSize::Point, {}, QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator("Kurvo32");
        QPainter painter(&pdf);
        Replay(picture, painter);
    }
    return bytes;
}

QImage RenderAtScale(const RecordingCanvas& picture, qreal scale, bool smooth) {
    // A 400 by 300 picture at scale 1.5 gives a 600 by 450 image, and the pixel ratio set below
    // makes it lay out at 400 by 300 again.
    QImage image(qRound(picture.width() * scale), qRound(picture.height() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    Replay(picture, painter, smooth);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}

QImage ShownPicture(const RecordingCanvas& picture, const QImage& raster, qreal scale, bool smooth) {
    // When smoothing, a scale below 1 is redrawn at 1.
    if (scale <= 1 && !smooth) return raster;
    return RenderAtScale(picture, std::max<qreal>(scale, 1), smooth);
}

void ReplayOnto(const RecordingCanvas& picture, QPainter& painter, const QRectF& target, double penScale,
                bool smooth) {
    // A zero size would divide by zero in the scale below, so nothing is drawn.
    if (picture.width() <= 0 || picture.height() <= 0 || target.isEmpty()) return;
    // save and restore keep this clip, origin and scale out of the caller's painter.
    painter.save();
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    painter.scale(target.width() / picture.width(), target.height() / picture.height());
    {
        PainterCanvas canvas(painter, picture.width(), picture.height(), smooth);
        canvas.SetPenScale(penScale);
        picture.Replay(canvas);
    }
    painter.restore();
}

std::string SavePicture(const QString& path, PictureFormat format, const RecordingCanvas& picture,
                        const QImage& raster) {
    if (format != PictureFormat::Svg && format != PictureFormat::Pdf)
        return SaveRasterPicture(path, raster, format);
    const QByteArray bytes = EncodeVectorPicture(picture, format);
    // Empty bytes, as from a format that encodes nothing, are reported as a drawing failure.
    if (bytes.isEmpty()) return PictureSaveFailure("the picture could not be drawn");
    const FileResult r = WriteFileAtomically(path, bytes);
    return r.ok() ? std::string() : PictureSaveFailure(r.message);
}

}  // namespace kurvo
