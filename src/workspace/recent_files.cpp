/*
 * Keeps the in-memory recent list and recent.txt in step. Load rebuilds the list from the file and
 * then prunes it through DropMissing, while Add moves one path to the front. Each change that
 * reaches the disk goes through Write, which rewrites the whole list rather than appending.
 */
#include "workspace/recent_files.h"

#include <QFileInfo>

#include "workspace/atomic_write.h"

namespace kurvo {

QStringList TRecentFiles::Load() {
    paths_.clear();
    QByteArray bytes;
    // The list is small; a longer file was not written by this program.
    if (ReadFileBytes(listFile_, bytes, 64 * 1024).ok()) {
        for (const QByteArray& line : bytes.split('\n')) {
            const QString path = QString::fromUtf8(line).trimmed();
            // Blank lines, repeats and lines past kMaxCount are skipped, so a hand-edited file of
            // fifteen paths, two of them the same, loads as its first ten distinct ones.
            if (!path.isEmpty() && !paths_.contains(path) && paths_.size() < kMaxCount) paths_ << path;
        }
    }
    return DropMissing();
}

std::string TRecentFiles::Add(const QString& path) {
    // The path is made absolute so that a relative and a full spelling of one file become a single
    // entry; removeAll and then prepend move an existing entry to the front instead of duplicating
    // it.
    const QString full = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(full);
    paths_.prepend(full);
    while (paths_.size() > kMaxCount) paths_.removeLast();
    return Write();
}

QStringList TRecentFiles::DropMissing() {
    QStringList dropped;
    for (const QString& path : paths_)
        if (!QFileInfo(path).isFile()) dropped << path;
    for (const QString& path : dropped) paths_.removeAll(path);
    // The file is rewritten only when something was dropped, so loading an intact list does not
    // write.
    if (!dropped.isEmpty()) Write();
    return dropped;
}

std::string TRecentFiles::Write() const {
    QByteArray bytes;
    for (const QString& path : paths_) bytes += path.toUtf8() + "\r\n";
    const FileResult r = WriteFileAtomically(listFile_, bytes);
    return r.ok() ? std::string() : r.message;
}

}  // namespace kurvo
