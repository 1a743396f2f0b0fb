// kurvo32 setup password: the password dialog's OK (--check) or the set
// password dialog's OK (--change).
#include "admin/password_dialogs.h"
#include "admin/password_record.h"
#include "expr/encoding.h"
#include "setup_admin.h"
#include "setup_dialogs.h"
#include "workspace/data_files.h"
#include "workspace/folders.h"

namespace kurvo::app {
namespace {

int RunPassword(SetupContext& c) {
    // Exactly one of the two actions must be given: neither or both is exit 2.
    const bool check = c.options.isSet("check"), change = c.options.isSet("change");
    if (check == change) return SetupFail("password", "give one of --check TEXT and --change OLD NEW REPEAT");
    // OLD is the value of --change, so --change needs exactly two positional arguments, NEW and
    // REPEAT, and --check allows none. "--change a b" gives one positional argument and is
    // refused.
    if (change != (c.arguments.size() == 2) || (check && !c.arguments.empty()))
        return SetupFail("password", "--change takes OLD NEW REPEAT");

    // The bytes of kFirstPassword are given to ReadRecordOr as the record to use when pass.dat is
    // missing, which is the first password the usage text names.
    const PasswordBytes fallback = SerializePassword(kFirstPassword);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadRecordOr(c.dataFolder, "pass.dat", {fallback.begin(), fallback.end()}, bytes, error)) {
        c.host.ShowError(error);
        return 1;
    }
    std::string record = DeserializePassword(bytes.data());
    if (check) {
        std::string typed;
        // A character the password file cannot hold can never have been stored.
        if (!Utf8ToCp1252Exact(c.options.value("check").toStdString(), typed) || !PasswordAccepted(typed, record)) {
            c.host.ShowInformation(kIncorrectPassword);
            return 1;
        }
        PrintCp1252Line("accepted");
        return 0;
    }
    std::string old;
    // A character that cannot be held in 8 bits cannot match the stored password, so it gets the
    // same incorrect-password box as any wrong OLD.
    if (!Utf8ToCp1252Exact(c.options.value("change").toStdString(), old)) {
        c.host.ShowInformation(kIncorrectPassword);
        return 1;
    }
    // NEW and REPEAT are already 8-bit, converted without loss in RunSetup. ChangePassword is
    // given the path of pass.dat to write.
    const PasswordChange result = ChangePassword(record, old, c.arguments[0], c.arguments[1],
                                                 DataFilePath(c.dataFolder, "pass.dat"));
    if (!result.changed) {
        c.host.ShowInformation(result.message);
        return 1;
    }
    // On success the message goes to standard output rather than standard error, and the exit
    // status is 0.
    PrintCp1252Line(result.message);
    return 0;
}

const SetupRegistration registration({
    "password",
    "the Administrator Password and Set Admin Password dialogs",
    "  --check TEXT        the password dialog's OK: prints \"accepted\" when TEXT\n"
    "                      is the password (letter case ignored, 12 characters)\n"
    "  --change OLD NEW REPEAT\n"
    "                      the set password dialog's OK: OLD exactly as stored;\n"
    "                      writes pass.dat and prints \"Password changed\"\n\n"
    "A missing pass.dat holds the first password, kurvo32. Exit status 1: the\n"
    "password is wrong, the new entries differ or pass.dat cannot be written.\n",
    [](QCommandLineParser& p) {
        p.addOption({"check", "Check a password.", "TEXT"});
        p.addOption({"change", "Change the password.", "OLD"});
        // The positional names appear only in the parser's own help; RunPassword takes NEW and
        // REPEAT as arguments 0 and 1.
        p.addPositionalArgument("NEW", "The new password.");
        p.addPositionalArgument("REPEAT", "The new password again.");
    },
    RunPassword,
});

}  // namespace
}  // namespace kurvo::app
