// The Editors menu's dialogs bound to the window: constants, functions,
// formulae and families. Each is made on its first showing and kept; its OK
// runs guarded, so nothing starts while a plot is running.
#include <QAction>
#include <QLineEdit>

#include "plot/graph_window.h"
#include "ui/constants_dialog.h"
#include "ui/families_dialog.h"
#include "ui/formulae_dialog.h"
#include "ui/functions_dialog.h"
#include "ui/main_form.h"
#include "workspace/atomic_write.h"
#include "workspace/constants_editor.h"
#include "workspace/preset_lists.h"
#include "workspace/user_functions.h"

namespace kurvo {

// Each editor command is checked against the busy depth when it is triggered, not when it is
// wired, so a click during a plot does nothing.
void TMainForm::WireEditors() {
    auto bind = [this](const char* caption, void (TMainForm::*show)()) {
        QAction* a = Action(caption);
        a->setEnabled(true);
        a->setProperty("built", true);
        connect(a, &QAction::triggered, this, [this, show] {
            if (busyDepth_ == 0) (this->*show)();
        });
    };
    bind("&Constants", &TMainForm::ShowConstantsDialog);
    bind("F&unctions", &TMainForm::ShowFunctionsDialog);
    bind("&Formulae", &TMainForm::ShowFormulaeDialog);
    bind("Fa&milies", &TMainForm::ShowFamiliesDialog);
}

void TMainForm::ShowConstantsDialog() {
    if (!constantsDialog_) {
        // The dialog is parented to the window and kept, so its OnOk handler is set only once.
        constantsDialog_ = new TConstantsDialog(this);
        // OnOk reports whether the constants were applied. If RunGuarded skips the action because
        // a plot is running, applied stays false.
        constantsDialog_->OnOk = [this] {
            bool applied = false;
            RunGuarded([this, &applied] {
                ConstantFields fields = constantsDialog_->Fields();
                // ApplyConstantFields may change fields, and the dialog is refilled from fields
                // whether the apply succeeded or not. This way it shows what the engine kept.
                const std::string error = ApplyConstantFields(*graph_, fields, folders_.DataFolder);
                constantsDialog_->SetFields(fields);
                if (!error.empty()) ShowError(error);
                applied = error.empty();
            });
            return applied;
        };
    }
    // Every showing: a graph file opened since may have brought constants
    // of its own, which a stale field would undo on OK.
    constantsDialog_->SetFields(ConstantFieldTexts(Settings()));
    constantsDialog_->ShowNonBlocking();
}

void TMainForm::ShowFunctionsDialog() {
    // Availability is checked on every showing, before the dialog is created, so an unavailable
    // feature never builds the dialog.
    if (!UserFunctionsAvailable(Settings())) {
        ShowInformation(kFunctionsUnavailable);
        return;
    }
    if (!functionsDialog_) {
        functionsDialog_ = new TFunctionsDialog(this);
        functionsDialog_->OnOk = [this] {
            bool saved = false;
            RunGuarded([this, &saved] {
                UserFunctionFields translated;
                // Fields that cannot be stored are rejected before anything is written. The
                // problem text is already UTF-8, so it goes to ShowUtf8Error rather than
                // ShowError.
                if (const std::string problem = functionsDialog_->Unstorable(); !problem.empty()) {
                    ShowUtf8Error(problem);
                    return;
                }
                const std::string error =
                    SaveUserFunctions(*graph_, folders_.DataFolder, functionsDialog_->Fields(), &translated);
                if (!error.empty()) {
                    ShowError(error);
                    return;
                }
                // The window's user functions are rebuilt from the translated fields, and only
                // after a successful save.
                userFunctions_ = UserFunctionExpressions({translated.begin(), translated.end()});
                saved = true;
            });
            return saved;
        };
    }
    // The Cartesian mode is set before the sources are read, because the read depends on that
    // mode. On a failed read the dialog keeps its previous fields but is still shown.
    functionsDialog_->SetCartesian(Settings().CartesianMode);
    UserFunctionFields fields = functionsDialog_->Fields();
    const FileResult r = ReadUserFunctionSources(folders_.DataFolder, Settings().CartesianMode, fields);
    if (r.ok())
        functionsDialog_->SetFields(fields);
    else
        ShowError(r.message);
    functionsDialog_->ShowNonBlocking();
}

void TMainForm::ShowFormulaeDialog() {
    if (!formulaeDialog_) {
        formulaeDialog_ = new TFormulaeDialog(this);
        formulaeDialog_->OnOk = [this] {
            bool saved = false;
            RunGuarded([this, &saved] {
                std::vector<std::string> lines;
                if (const std::string problem = formulaeDialog_->Lines(lines); !problem.empty()) {
                    // The error text names the preset list file for the current mode, so the user
                    // can see which list could not be encoded.
                    ShowUtf8Error(FileErrorText(PresetListPath(folders_.DataFolder, Mode()), problem));
                    return;
                }
                const std::string error = SavePresetList(folders_.DataFolder, Mode(), lines);
                if (!error.empty()) {
                    ShowError(error);
                    return;
                }
                // The window's formula list is reloaded from the file just saved.
                LoadPresetList();
                saved = true;
            });
            return saved;
        };
    }
    std::vector<std::string> lines;
    // Qualified with kurvo:: because the member LoadPresetList hides the free function of the same
    // name inside the class.
    const std::string error = kurvo::LoadPresetList(folders_.DataFolder, Mode(), lines);
    if (error.empty())
        formulaeDialog_->SetLines(lines);
    else
        ShowError(error);
    formulaeDialog_->ShowNonBlocking();
}

TFamiliesDialog* TMainForm::FamiliesDialog() {
    if (!familiesDialog_) {
        familiesDialog_ = new TFamiliesDialog(this);
        familiesDialog_->Inform = [this](const std::string& text) { ShowInformation(text); };
        familiesDialog_->OnOk = [this] {
            // Checks the busy depth directly rather than relying on RunGuarded, so a refused OK
            // returns false instead of claiming success.
            if (busyDepth_ > 0) return false;
            const std::string count = familiesDialog_->Count();
            // The count is checked before the dialog hides. A refused count therefore leaves the
            // dialog open with an explanation.
            if (const std::string refusal = TGraphWindow::FamilyCountRefusal(count); !refusal.empty()) {
                ShowInformation(refusal);
                return false;
            }
            // Hidden before drawing, as the family may take a while.
            familiesDialog_->hide();
            // Steps are read while the dialog still holds them. count and steps are captured by
            // reference, which holds because RunGuarded runs the action before returning.
            const auto steps = familiesDialog_->Steps();
            RunGuarded([this, &count, &steps] { graph_->DefineFamily(count, steps); });
            return true;
        };
    }
    return familiesDialog_;
}

void TMainForm::ShowFamiliesDialog() { FamiliesDialog()->ShowNonBlocking(); }

}  // namespace kurvo
