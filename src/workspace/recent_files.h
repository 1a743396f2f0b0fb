#pragma once
// File › Open Recent: the last ten workspace and data set files opened or
// saved, newest first, kept between runs in recent.txt in the data folder
// (one path a line, UTF-8 so that any path survives, CR LF, written through
// the atomic writer). Files no longer there are dropped from the list, and
// the caller names them to the user.
#include <QString>
#include <QStringList>
#include <string>

namespace kurvo {

class TRecentFiles {
public:
    static constexpr int kMaxCount = 10;

    // `listFile` is recent.txt's path; nothing is read until Load.
    explicit TRecentFiles(QString listFile) : listFile_(std::move(listFile)) {}

    const QStringList& Paths() const { return paths_; }
    // Reads the list (an absent file is an empty list); returns the paths
    // dropped because their files are gone.
    QStringList Load();
    // Puts `path` first, once, keeps ten and writes the list; the writer's
    // message when the list could not be saved, empty otherwise.
    std::string Add(const QString& path);
    // Drops the entries whose files are gone and writes the list when it
    // changed; returns the paths dropped.
    QStringList DropMissing();

private:
    std::string Write() const;

    QString listFile_;
    QStringList paths_;
};

}  // namespace kurvo
