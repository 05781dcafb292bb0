// The data editor's import of a delimited text file through its Open command, from the file
// to the loaded grid: 250,000 and 1,000,000 lines of "K<n>;<price>;Šroubení <n>" (31 MB at a
// million) in the same run. Counters: the rows loaded and the time per 1,000 lines, which stays
// about the same at both sizes when the import grows linearly. Then one row whose quoted field
// of 1 MB and of 10 MB holds lines ended by CR LF: the time per MB stays about the same when a
// long field comes in linearly. Part of build/bench/dataeditor_bench.
#include "DataEditorBench.h"
#include "dataeditor/app/SobrelIds.h"
#include "platform/core/MessageBox.h"
#include "platform/frame/CMDIChildWnd.h"
#include "platform/frame/CMDIFrameWnd.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DialogScript.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <string>

namespace
{
QString WriteLines(const QString& folder, int lines)
{
    const QString path = folder + QStringLiteral("/ceník-%1.csv").arg(lines);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    std::string text = "Kód;Cena;Název\n";
    text.reserve(std::size_t(lines) * 28);
    char line[64];
    for (int n = 1; n < lines; ++n)
        text.append(line, std::size_t(std::snprintf(line, sizeof line, "K%d;%d,%02d;Šroubení %d\n", n, n % 5000,
                                                    n % 100, n % 9000)));
    file.write(text.data(), qint64(text.size()));
    return path;
}

// One row whose second field holds lines of text up to about the given bytes.
QString WriteLongField(const QString& folder, int bytes)
{
    const QString path = folder + QStringLiteral("/popis-%1.csv").arg(bytes);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    std::string text = "Kód;Popis\nK1;\"";
    text.reserve(std::size_t(bytes) + 64);
    char line[64];
    for (int n = 1; int(text.size()) < bytes; ++n)
        text.append(line, std::size_t(std::snprintf(line, sizeof line, "Šroubení %d\r\n", n)));
    text += "\"\n";
    file.write(text.data(), qint64(text.size()));
    return path;
}

// Imports the file through the Open command; the seconds it took, the rows loaded (-1 when the
// text was not imported).
int ImportThroughOpen(DataEditorBench& editor, const QString& path, double& seconds)
{
    DialogScript::OnNext(IDD_SEPARATOR, [](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_SEPARATOR, ";");
        dialog.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    CommonDialogScript::AnswerNext(IDOK, path.toUtf8().constData());
    MessageBoxes::AnswerNext(IDOK); // the warning that a workbook sheet cannot hold them all
    QElapsedTimer timer;
    timer.start();
    editor.app->OpenTableFile();
    seconds = timer.nsecsElapsed() / 1e9;
    MessageBoxes::ClearScript();
    auto* frame = dynamic_cast<CMDIFrameWnd*>(editor.app->m_pMainWnd);
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* document = child ? dynamic_cast<CSobrelDoc*>(child->GetActiveDocument()) : nullptr;
    if (!document || !document->View())
        return -1;
    const int rows = document->View()->rowCount;
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
    return rows;
}

void ImportDelimitedText(benchmark::State& state)
{
    const int lines = int(state.range(0));
    DataEditorBench editor;
    if (!editor.Start())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    const QString path = WriteLines(editor.dir.path(), lines);
    int rows = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        rows = ImportThroughOpen(editor, path, seconds);
        state.SetIterationTime(seconds);
        if (rows < 0)
        {
            state.SkipWithError("the text was not imported");
            break;
        }
    }
    state.counters["rows"] = rows;
    state.counters["s_per_1000_lines"] = seconds * 1000 / lines;
    editor.Stop();
}

void ImportLongField(benchmark::State& state)
{
    const int bytes = int(state.range(0));
    DataEditorBench editor;
    if (!editor.Start())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    const QString path = WriteLongField(editor.dir.path(), bytes);
    double seconds = 0;
    for (auto _ : state)
    {
        const int rows = ImportThroughOpen(editor, path, seconds);
        state.SetIterationTime(seconds);
        if (rows != 1)
        {
            state.SkipWithError("the text was not imported");
            break;
        }
    }
    state.counters["s_per_MB"] = seconds * (1 << 20) / bytes;
    editor.Stop();
}
} // namespace

BENCHMARK(ImportDelimitedText)->Arg(250000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(ImportLongField)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
