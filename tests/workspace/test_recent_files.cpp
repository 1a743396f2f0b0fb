// The recent files list: newest first, each path once, ten at most, kept
// in its file, and files that are gone dropped and named.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "workspace/recent_files.h"

namespace kurvo {
namespace {

TEST(RecentFiles, NewestFirstOnceTenAtMostAndMissingDropped) {
    QTemporaryDir dir;
    auto touch = [&dir](const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return dir.filePath(name);
    };
    const QString list = dir.filePath("recent.txt");
    TRecentFiles recent(list);
    EXPECT_TRUE(recent.Load().isEmpty());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(recent.Add(touch(QString("f%1.kvo").arg(i))), "");
    EXPECT_EQ(recent.Add(dir.filePath("f5.kvo")), "");
    ASSERT_EQ(recent.Paths().size(), 10);
    EXPECT_EQ(recent.Paths()[0], dir.filePath("f5.kvo"));
    EXPECT_EQ(recent.Paths()[1], dir.filePath("f11.kvo"));
    EXPECT_FALSE(recent.Paths().contains(dir.filePath("f1.kvo")));

    // A second run reads the same list, less the files removed meanwhile.
    QFile::remove(dir.filePath("f5.kvo"));
    QFile::remove(dir.filePath("f9.kvo"));
    TRecentFiles again(list);
    EXPECT_EQ(again.Load(), (QStringList{dir.filePath("f5.kvo"), dir.filePath("f9.kvo")}));
    EXPECT_EQ(again.Paths().size(), 8);
    EXPECT_EQ(again.Paths()[0], dir.filePath("f11.kvo"));
    TRecentFiles third(list);
    EXPECT_TRUE(third.Load().isEmpty());
    EXPECT_EQ(third.Paths(), again.Paths());

    // A list that cannot be written is reported with the file's name.
    TRecentFiles unwritable(dir.filePath("no/such/folder/recent.txt"));
    EXPECT_NE(unwritable.Add(touch("x.csv")).find("recent.txt"), std::string::npos);
}

}  // namespace
}  // namespace kurvo
