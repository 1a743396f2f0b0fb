/*
 * Works out where the program's files live and copies the shipped examples. WorkingFolder and
 * ClassroomFolder come from environment variables, with fixed fallbacks. DataFilePath sends a
 * fixed set of names to the classroom folder when the file exists there, and to the data folder
 * otherwise. FixFolders and ReadUserFolders fill a Folders record, which ApplyInitialDirFile may
 * change from initdir.txt and WriteInitialDirFile saves to it.
 */
#include "workspace/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "expr/encoding.h"
#include "workspace/atomic_write.h"
#include "workspace/data_files.h"

namespace kurvo {

QString WorkingFolder() {
    const QString home = qEnvironmentVariable("KURVO32_HOME");
    // KURVO32_HOME wins, made absolute against the current folder.
    if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // Relative XDG paths are invalid and ignored.
    if (xdg.isEmpty() || QDir::isRelativePath(xdg)) xdg = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(xdg + "/kurvo32");
}

QString ClassroomFolder() {
    const QString system = qEnvironmentVariable("KURVO32_SYSTEM");
    // Without KURVO32_SYSTEM the folder is /etc/kurvo32.
    return system.isEmpty() ? QStringLiteral("/etc/kurvo32") : QDir::cleanPath(system);
}

bool IsClassroomFile(const QString& name) {
    static const char* const guarded[] = {"pass.dat", "tbrcfg.dat", "hotkeys.txt", "cartal.txt", "pcartal.txt",
                                          "polal.txt", "ppolal.txt", "Implal.txt", "initdir.txt"};
    for (const char* g : guarded)
        if (name.compare(QLatin1String(g), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString DataFilePath(const QString& dataFolder, const QString& name) {
    if (IsClassroomFile(name)) {
        const QString shared = FindInFolder(ClassroomFolder(), name);
        // The shared copy is used only when it is a regular file; otherwise the name resolves in
        // the data folder, where a new file would be created.
        if (QFileInfo(shared).isFile()) return shared;
    }
    return FindInFolder(dataFolder, name);
}

Folders FixFolders(const QString& current) {
    Folders folders;
    folders.ProgramFolder = QDir::cleanPath(current);
    // The trailing "/" is part of DataFolder.
    folders.DataFolder = FindInFolder(folders.ProgramFolder, "data") + "/";
    folders.InitialDirSet = false;
    return folders;
}

bool ReadUserFolders(Folders& folders) {
    folders.DocumentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    folders.AppDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Both folders must be known for true.
    return !folders.DocumentsFolder.isEmpty() && !folders.AppDataFolder.isEmpty();
}

void ApplyInitialDirFile(Folders& folders) {
    const QString path = DataFilePath(folders.DataFolder, "initdir.txt");
    // A missing file, a failed read and an empty first line all leave the folders unchanged.
    if (!QFileInfo::exists(path)) return;
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines).ok()) return;
    const std::string first = LineOr(lines, 0);
    if (first.empty()) return;
    // The file is Windows-1252, and folder names are held as UTF-8.
    folders.DocumentsFolder = QString::fromStdString(Cp1252ToUtf8(first));
    folders.InitialDirSet = true;
}

std::string WriteInitialDirFile(const Folders& folders, const QString& folder) {
    const QString path = DataFilePath(folders.DataFolder, "initdir.txt");
    std::vector<std::string> lines;
    // A folder with a character Windows-1252 lacks is refused with the file's path; SaveListLines
    // then refuses a name longer than 255 characters.
    if (const std::string problem = ListLinesFromUtf8({folder.toStdString()}, lines); !problem.empty())
        return FileErrorText(path, problem);
    return SaveListLines(path, lines);
}

// The shipped examples are small; a bound keeps a stray huge file from
// being read into memory whole.
constexpr qint64 kMaxCopiedBytes = qint64(64) << 20;

std::string CopyFileTo(const QString& source, const QString& destination) {
    QString target = destination;
    // For a folder destination the source's file name is used inside it.
    if (QFileInfo(destination).isDir()) target = QDir(destination).filePath(QFileInfo(source).fileName());
    QByteArray bytes;
    // Every read failure gets the same message, whatever its reason.
    if (!ReadFileBytes(source, bytes, kMaxCopiedBytes).ok()) return "Cannot open file " + source.toStdString();
    // A failed copy leaves any earlier copy as it was.
    const FileResult r = WriteFileAtomically(target, bytes);
    return r.ok() ? std::string() : "Cannot create file " + r.message;
}

std::string ImportExamples(const Folders& folders) {
    const QString base = QDir(folders.DocumentsFolder).filePath("Kurvo32");
    const QString destination = QDir(base).filePath("examples");
    const QString sourceFolder = FindInFolder(folders.ProgramFolder, "Datafiles");
    // Only files are copied, in name order.
    const QStringList files = QDir(sourceFolder).entryList(QDir::Files, QDir::Name);
    // The examples folder is made even when Kurvo32 already exists (for
    // instance as the dialogs' folder), so the import never fails just
    // because an earlier run made only the parent.
    QDir().mkpath(destination);
    for (const auto& name : files) {
        const std::string error =
            CopyFileTo(QDir(sourceFolder).filePath(name), QDir(destination).filePath(name));
        // Copying stops at the first failure; files already copied stay.
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace kurvo
