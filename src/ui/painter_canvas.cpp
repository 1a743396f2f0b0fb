#include "ui/painter_canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <vector>

#include "expr/encoding.h"
#include "ui/qimage_canvas.h"
#include "ui/raster_band.h"

namespace kurvo {

namespace {
QString ToQString(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, int width, int height, bool smooth)
    : p_(painter), width_(width), height_(height) {
    p_.setRenderHint(QPainter::Antialiasing, smooth);
    raster_ = dynamic_cast<QImage*>(p_.device()) != nullptr;
    SetFont("", fontSize_, 0);
}

PainterCanvas::~PainterCanvas() { Flush(); }

void PainterCanvas::SetFont(const std::string& name, int sizePoints, Colour colour) {
    Flush();
    fontColour_ = colour;
    fontSize_ = sizePoints;
    font_ = CanvasFont(name, sizePoints);
}

int PainterCanvas::FontHeight() const { return -font_.pixelSize(); }

QPen PainterCanvas::OutlinePen() const {
    QPen pen(ToQColor(pen_), penWidth_, Qt::SolidLine, penWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap,
             Qt::RoundJoin);
    // Dash patterns belong to 1-pixel pens, in pixels: dash 18 on 6 off,
    // dot 3 on 3 off.
    if (penWidth_ <= 1 && penStyle_ == PenStyle::Dash) pen.setDashPattern({18, 6});
    if (penWidth_ <= 1 && penStyle_ == PenStyle::Dot) pen.setDashPattern({3, 3});
    if (penWidth_ <= 1) pen.setCapStyle(Qt::FlatCap);
    if (penScale_ > 0) {
        pen.setCosmetic(true);
        pen.setWidthF(penWidth_ * penScale_);
    }
    return pen;
}

void PainterCanvas::SetBrushOf(QPainter& p) const {
    if (brushStyle_ == BrushStyle::Solid)
        p.setBrush(ToQColor(brush_));
    else
        p.setBrush(Qt::NoBrush);
}

// Solid hair lines on a raster drawn at a scale above 1 (the picture drawn
// again at a pixel ratio) go straight into the image as bands as wide as
// the scale: the general stroker builds an outline with joins for every
// segment and took nine tenths of the time.
bool PainterCanvas::StrokeAsBands(const QPen& pen) {
    auto* image = dynamic_cast<QImage*>(p_.device());
    const QTransform t = p_.deviceTransform();
    if (!image || penMode_ != PenMode::Copy || p_.testRenderHint(QPainter::Antialiasing) || p_.hasClipping() ||
        p_.compositionMode() != QPainter::CompositionMode_SourceOver || pen.style() != Qt::SolidLine ||
        pen.isCosmetic() || pen.widthF() > 1 || pen.color().alpha() != 255 || t.type() > QTransform::TxScale ||
        t.m11() <= 1 || t.m11() != t.m22())
        return false;
    const int thickness = std::max(1, int(std::lround(pen.widthF() * t.m11())));
    const QRgb colour = pen.color().rgb();
    for (int i = 1; i < path_.elementCount(); ++i)
        if (path_.elementAt(i).isLineTo() && !DrawBand(*image, t.map(QPointF(path_.elementAt(i - 1))),
                                                       t.map(QPointF(path_.elementAt(i))), thickness, colour))
            return false;
    return true;
}

void PainterCanvas::StrokePath(const QPen& pen) {
    constexpr int kPiece = 64;
    const int n = path_.elementCount();
    if (StrokeAsBands(pen)) return;
    if (!raster_ || penMode_ != PenMode::Copy || n <= kPiece + 1) {
        p_.setPen(pen);
        p_.drawPath(path_);
        return;
    }
    // A long curve on a raster goes in pieces of kPiece lines, each taking
    // one line of the piece before (so every corner has its join; drawing
    // it twice in the same colour changes nothing), dashes going on where
    // the piece before left them: one stroke of thousands of crossing
    // lines costs the rasteriser far more than its pieces do.
    std::vector<double> along(size_t(n), 0);
    for (int i = 1; i < n && pen.style() != Qt::SolidLine; ++i)
        along[size_t(i)] = along[size_t(i - 1)] + QLineF(path_.elementAt(i - 1), path_.elementAt(i)).length();
    const double unit = pen.widthF() > 0 && !pen.isCosmetic() ? pen.widthF() : 1;
    for (int start = 0; start < n - 1; start += kPiece) {
        const int from = std::max(0, start - 1), to = std::min(n - 1, start + kPiece);
        QPainterPath piece(path_.elementAt(from));
        for (int i = from + 1; i <= to; ++i) piece.lineTo(path_.elementAt(i));
        QPen piecePen = pen;
        if (pen.style() != Qt::SolidLine) piecePen.setDashOffset(pen.dashOffset() + along[size_t(from)] / unit);
        p_.setPen(piecePen);
        p_.drawPath(piece);
    }
}

void PainterCanvas::Flush() {
    if (!pathOpen_) return;
    pathOpen_ = false;
    // Not-xor drawing marks and unmarks; on a device without raster
    // operations it would only leave the mark, so it is left out there.
    const bool notXor = penMode_ == PenMode::NotXor;
    if (notXor && !p_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        path_.clear();
        return;
    }
    p_.save();
    if (notXor) p_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p_.setBrush(Qt::NoBrush);
    if (penWidth_ <= 1 && penStyle_ != PenStyle::Solid && brushStyle_ == BrushStyle::Solid) {
        // The gaps of a broken line show the brush.
        QPen gaps(ToQColor(brush_), 1);
        gaps.setCapStyle(Qt::FlatCap);
        if (penScale_ > 0) {
            gaps.setCosmetic(true);
            gaps.setWidthF(penScale_);
        }
        StrokePath(gaps);
    }
    StrokePath(OutlinePen());
    p_.restore();
    path_.clear();
}

// Pixel coordinates name pixels; the vector picture draws through their
// centres.
static QPointF Centre(double x, double y) { return {x + 0.5, y + 0.5}; }

void PainterCanvas::MoveTo(int x, int y) { MoveToF(x, y); }

void PainterCanvas::LineTo(int x, int y) { LineToF(x, y); }

void PainterCanvas::MoveToF(double x, double y) {
    Flush();
    at_ = {x, y};
    position_ = {WholePixel(x), WholePixel(y)};
}

void PainterCanvas::LineToF(double x, double y) {
    if (!pathOpen_) {
        path_.moveTo(Centre(at_.x(), at_.y()));
        pathOpen_ = true;
    }
    path_.lineTo(Centre(x, y));
    at_ = {x, y};
    position_ = {WholePixel(x), WholePixel(y)};
}

void PainterCanvas::FillRect(int left, int top, int right, int bottom) {
    Flush();
    if (right <= left || bottom <= top) return;
    p_.fillRect(QRectF(left, top, right - left, bottom - top), ToQColor(brush_));
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    Flush();
    if (right <= left || bottom <= top) return;
    p_.save();
    p_.setPen(OutlinePen());
    SetBrushOf(p_);
    p_.drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    p_.restore();
}

void PainterCanvas::Ellipse(int left, int top, int right, int bottom) {
    Flush();
    if (right <= left || bottom <= top) return;
    p_.save();
    p_.setPen(OutlinePen());
    SetBrushOf(p_);
    p_.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    p_.restore();
}

void PainterCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    Flush();
    if (points.empty()) return;
    QPolygonF polygon;
    for (const CanvasPoint& pt : points) polygon << Centre(pt.x, pt.y);
    p_.save();
    p_.setPen(OutlinePen());
    SetBrushOf(p_);
    p_.drawPolygon(polygon);
    p_.restore();
}

void PainterCanvas::TextOut(int x, int y, const std::string& text) {
    Flush();
    if (text.empty()) return;
    const QString s = ToQString(text);
    const QFontMetrics metrics(font_);
    p_.save();
    if (brushStyle_ == BrushStyle::Solid)
        p_.fillRect(QRectF(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(brush_));
    p_.setFont(font_);
    p_.setPen(ToQColor(fontColour_));
    p_.drawText(QPointF(x, y + metrics.ascent()), s);
    p_.restore();
}

int PainterCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(font_).horizontalAdvance(ToQString(text));
}

int PainterCanvas::TextHeight(const std::string&) const { return QFontMetrics(font_).height(); }

void PainterCanvas::SetPixel(int x, int y, Colour colour) {
    Flush();
    p_.fillRect(QRectF(x, y, 1, 1), ToQColor(colour));
}

}  // namespace kurvo
