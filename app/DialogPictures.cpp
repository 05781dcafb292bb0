/*
 * Loads a sample project and renders the program's dialogs to image files, writing each produced
 * path to standard output. RenderProgramDialogs reads the start settings and copies the sample
 * project, or the new-project template when no sample exists, into a temporary folder. It then
 * points the current project path at that copy and loads the copy's header and input sheet into
 * the shared model, so the dialogs show filled data. The temporary folder and its copy exist only
 * until the function returns.
 */
#include "app/DialogPictures.h"

#include "app/CMekrApp.h"
#include "app/DocumentIds.h"
#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "app/ProjectHeaderSheet.h"
#include "datalib/CData.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/FileOps.h"
#include "platform/ui/DialogShot.h"

#include <QFile>
#include <QTemporaryDir>

#include <iostream>

namespace
{
constexpr const char* kSampleProject = "MekrUkazka.xls";

// The sample project beside the catalogues, else the template of a new project.
CString SampleSource(const AppSettings& settings)
{
    const CString sample = JoinPath(settings.PathData, kSampleProject);
    if (FileOps::Exists(sample))
        return sample;
    CString templateName;
    templateName.LoadString(IDS_TEMPLATE_NAME);
    return JoinPath(settings.PathData, templateName);
}

// The project's header and its rooms, walls and openings in the model, as an opened project has
// them.
void LoadProject(const CString& path, AppSettings& settings)
{
    ProjectModel& model = ProjectModel::Instance();
    CData data;
    // Errors are not shown, so a sheet that fails to open only leaves the header unread, and the
    // input sheet is still loaded afterwards.
    data.m_bShowErrors = 0;
    if (data.Open(path, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0))
    {
        RadiatorCatalogueChoice radiators;
        CString version;
        HeaderCellsAsRead asRead;
        ProjectHeaderSheet(model.Header, settings, radiators, version, asRead).Read(data);
    }
    data.Close();
    LoadInputSheet(path, model);
}
} // namespace

int RenderProgramDialogs(CMekrApp& app, const char* folder)
{
    app.ReadStartSettings();
    AppSettings& settings = AppSettings::Get();
    QTemporaryDir projectFolder;
    const QString project = projectFolder.filePath("Ukázka.XLS");
    // When the copy fails, the current project path is left unchanged and no project is loaded
    // before rendering.
    if (QFile::copy(QString::fromStdString(SampleSource(settings).str()), project))
    {
        settings.CurrentProjectPath() = project.toUtf8().constData();
        LoadProject(settings.CurrentProjectPath(), settings);
    }
    for (const std::string& path : DialogShot::RenderAll(folder))
        std::cout << path << "\n";
    return 0;
}
