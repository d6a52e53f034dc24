#pragma once

#include "companion/FileConversion.h"
#include "companion/MovrelArtwork.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QToolButton;

namespace movrel {

class CMovrelDoc;
class CWriterRegistry;
struct TFileType;

// What the Convert command asks the user: input type and file, the reader's options, output type and
// file. Types are the 1-based entries of the open and save dialogs' type lists.
struct TConvertChoice
{
    int InputType = 1;
    QString InputPath;
    int OutputType = 1;
    QString OutputPath;
    TCsvImportOptions Csv;
    TDxfImportOptions Dxf;
};

// The central view: the background picture with the Send, Receive and Convert buttons. The view owns
// the three commands; the frame puts them in its menu and tool bar.
class CMovrelView final : public QWidget
{
    Q_OBJECT

public:
    explicit CMovrelView(CMovrelDoc& doc, QWidget* parent = nullptr);

    QAction* SendAction() const { return mSend; }
    QAction* ReceiveAction() const { return mReceive; }
    QAction* ConvertAction() const { return mConvert; }

    // Send and Receive are enabled by the line protocol once it serves them.
    void EnableTransferCommands(bool enabled);

    // The picture drawn behind the buttons; without one the view is filled plainly.
    void SetBackground(const QPixmap& background);
    // Where the Convert command finds its writers (the program's registry by default).
    void SetWriters(const CWriterRegistry& writers) { mWriters = &writers; }
    // Where conversions report their progress; without one (the default) each reading and each
    // writing shows a progress dialog once it lasts.
    void SetProgress(CConvertProgress* progress) { mProgress = progress; }

    // Runs a conversion as chosen, without asking anything, and shows what went wrong.
    TConvertResult ConvertChosen(const TConvertChoice& choice);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void OnSend();
    void OnReceive();
    // Asks for the input and the reader's options and reads the input; only a file read whole
    // leads on to the question of the output, which is then written.
    void OnConvert();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* AddCommand(const char* text, const char* prompt, TPicture picture);
    void LayoutButtons();
    bool AskInputFile(TConvertChoice& choice);
    bool AskReaderOptions(TConvertChoice& choice);
    bool AskOutputFile(TConvertChoice& choice, const std::vector<TFileType>& offered);
    // Read and write with their progress; each shows what went wrong.
    using TConvertStep = std::function<TConvertResult(const TConvertOptions&)>;
    TConvertResult ReadChosen(const TConvertChoice& choice, CSurveyData& data);
    TConvertResult WriteChosen(const TConvertChoice& choice, const CSurveyData& data);
    TConvertResult RunStep(const TConvertChoice& choice, const TConvertStep& step);
    void ShowOutcome(const TConvertResult& result);
    void SaveSettings();

    CMovrelDoc& mDoc;
    const CWriterRegistry* mWriters;
    CConvertProgress* mProgress = nullptr;
    QPixmap mBackground;
    QAction* mSend = nullptr;
    QAction* mReceive = nullptr;
    QAction* mConvert = nullptr;
    std::vector<QToolButton*> mButtons;  // Send, Receive, Convert
};

}  // namespace movrel
