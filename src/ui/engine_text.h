#pragma once
// Engine text (Windows-1252) to and from the widgets' QString.
#include <QString>
#include <string>

#include "expr/encoding.h"
#include "workspace/data_files.h"

namespace kurvo {

inline QString EngineToQt(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
inline std::string QtToEngine(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
// What an 8-bit file cannot hold of the text, or "".
inline std::string Unstorable(const QString& text) {
    std::string out, lost;
    return Utf8ToCp1252Exact(text.toStdString(), out, &lost) ? std::string() : NotStorable(lost);
}
// A text box's lines for a list file; "" or the first line it cannot hold.
inline std::string QtToListLines(const QString& text, std::vector<std::string>& lines) {
    return ListLinesFromUtf8(SplitTextLines(text.toStdString(), 0), lines);
}

}  // namespace kurvo
