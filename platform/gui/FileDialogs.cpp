#include "platform/gui/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <filesystem>
#include <memory>

#include "platform/base/CodePage.h"
#include "platform/base/File.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"

namespace wb::gui {

namespace {

// Qt knows a folder only by its text, and a folder whose name is not UTF-8
// has none: Qt would open the folder it showed last instead, and a save
// there could replace a file the user never saw. Such a folder is shown
// through a link with a UTF-8 name in a private temp folder, which lives
// only as long as the dialog; what the dialog returns below the link is
// taken by the folder's bytes again.
class FolderAlias {
public:
    explicit FolderAlias(std::string folder) : folder_(std::move(folder)) {
        while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
        if (IsValidUtf8(folder_)) {
            shown_ = folder_;
            return;
        }
        if (!DirectoryExists(folder_)) return;
        try {
            temp_ = std::make_unique<TempDir>("wb-dialog");
            temp_->RemoveOnTermination();
            const std::string link = *temp_ / Utf8OrCp1252(std::filesystem::path(folder_).filename().string());
            std::error_code ec;
            std::filesystem::create_directory_symlink(folder_, link, ec);
            if (!ec && IsValidUtf8(link)) shown_ = link;
        } catch (const IoError&) {
        }
    }
    // The folder as the dialog may be given it; empty when there is no way
    // (or no folder was asked for).
    const std::string& Shown() const { return shown_; }
    bool Linked() const { return temp_ && !shown_.empty(); }
    // Qt keeps the folders a dialog visited in its settings: the link, gone
    // after the dialog, must not be among them.
    void Forget(QFileDialog& dlg) const {
        if (!Linked()) return;
        QStringList history = dlg.history();
        history.removeIf([&](const QString& p) { return p.startsWith(QString::fromStdString(temp_->Path())); });
        std::string above = folder_;
        while (!IsValidUtf8(above)) above = std::filesystem::path(above).parent_path().string();
        dlg.setDirectory(QString::fromStdString(above));
        dlg.setHistory(history);
    }
    std::string OnDisk(const std::string& returned) const {
        const std::string path = PathOnDisk(returned);
        if (shown_.empty() || shown_ == folder_ || path.compare(0, shown_.size(), shown_) != 0 ||
            (path.size() > shown_.size() && path[shown_.size()] != '/'))
            return path;
        return folder_ + path.substr(shown_.size());
    }

private:
    std::string folder_, shown_;
    std::unique_ptr<TempDir> temp_;
};

// Qt tells whether a chosen file exists by its text, and a name that is not
// UTF-8 has no text that exists: the open dialog takes any name, and what is
// chosen is looked for here by its bytes instead.
class ByBytesDialog : public QFileDialog {
public:
    ByBytesDialog(QWidget* parent, const FolderAlias& start) : QFileDialog(parent), start_(start) {}
    void accept() override {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptOpen && !files.isEmpty() && !QFileInfo(files.first()).isDir() &&
            !FileExists(start_.OnDisk(files.first().toStdString()))) {
            QMessageBox::warning(this, windowTitle(),
                                 QFileInfo(files.first()).fileName() +
                                     "\nFile not found.\nPlease verify the correct file name was given.");
            return;
        }
        QFileDialog::accept();
    }

private:
    const FolderAlias& start_;
};

} // namespace

std::string QtNameFilters(const std::string& filter) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    std::string out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';') c = ' ';
        if (!out.empty()) out += ";;";
        // "Sound Files (*.wav)|*.wav" already shows its patterns.
        const std::string shown = "(" + patterns + ")";
        const std::string& name = parts[i];
        const bool hasThem = name.size() >= shown.size() &&
                             name.compare(name.size() - shown.size(), shown.size(), shown) == 0;
        out += hasThem ? name : name + " " + shown;
    }
    return out;
}

std::optional<std::string> RunFileDialog(FileDialogKind kind, const OpenFileOptions& options, QWidget* parent) {
    const bool save = kind == FileDialogKind::Save;
    if (!parent) parent = QApplication::activeModalWidget();
    const FolderAlias start(options.initialDir);
    ByBytesDialog dlg(parent, start);
    dlg.setObjectName(save ? "wbSaveFileDialog" : "wbOpenFileDialog");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The programs' save dialogs take an existing file without a question.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::AnyFile);
    const std::string title = options.title.empty() ? (save ? "Save As" : "Open") : options.title;
    dlg.setWindowTitle(QString::fromStdString(title));
    if (!options.initialDir.empty()) {
        if (start.Shown().empty())
            ShowMessage("The folder " + Utf8OrCp1252(options.initialDir) + " cannot be shown in the file dialog.",
                        MsgKind::Warning);
        else
            dlg.setDirectory(QString::fromStdString(start.Shown()));
    }
    std::string ext = options.defaultExt;
    if (ext.rfind("*.", 0) == 0) ext = ext.substr(2);  // "*.wav" means "wav"
    if (!ext.empty() && ext != "*") dlg.setDefaultSuffix(QString::fromStdString(ext));

    const std::string& name = options.initialName;
    // Only an open dialog takes a wildcard name as its filter; a save dialog
    // would offer it as the name to save under.
    const bool wildcard = !save && name.find_first_of("*?") != std::string::npos;
    if (!options.filter.empty()) {
        dlg.setNameFilters(QString::fromStdString(QtNameFilters(options.filter)).split(";;"));
    } else if (wildcard && name != "*.*" && name != "*") {
        dlg.setNameFilters({QString::fromStdString(name), "All files (*)"});
    }
    if (!name.empty() && !wildcard) dlg.selectFile(QString::fromStdString(name));

    const bool accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    // The dialog speaks Qt strings: a name that is not UTF-8 comes back with
    // replacement characters and is taken by its bytes again.
    const std::string chosen = accepted ? dlg.selectedFiles().first().toStdString() : std::string();
    start.Forget(dlg);
    if (!accepted) return std::nullopt;
    return start.OnDisk(chosen);
}

std::optional<std::string> ShowOpenFileDialog(const OpenFileOptions& options, QWidget* parent) {
    return RunFileDialog(FileDialogKind::Open, options, parent);
}

} // namespace wb::gui
