#pragma once

// The home page of the main window: today's date, the configured recorder and data format with a
// picture of the instrument's brand, and in the middle either the tasks to start with (download,
// upload, recorder set-up) or, once a job is loaded, the file and its counts of measures and points;
// at the bottom the links to the maker's web sites. Its tag is 8518: its captions come from that group.

#include <QFrame>
#include <QString>

class QAction;
class QLabel;

namespace pelmora {

class TLinkLabel;

// The brand picture of a recorder name: the first brand rule (in their fixed order) that the upper-cased
// name meets decides. -1 when the name holds no brand.
int BrandPictureIndex(const QString& recorderName);
inline constexpr int kBrandPictureCount = 7;

// The commands the page's links run; the window owns them.
struct THomeCommands
{
    QAction* Download = nullptr;  // the download of the home page
    QAction* Upload = nullptr;
    QAction* Config = nullptr;
    QAction* MakerSite = nullptr;
    QAction* MakerNationalSite = nullptr;
    QAction* MakerSecondSite = nullptr;
};

class TframeHome final : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Tag = 8518;

    explicit TframeHome(QWidget* parent = nullptr);

    void BindCommands(const THomeCommands& commands);

    // Date, recorder, format and brand picture; the state (start or project) stays.
    void RefreshHome();
    // RefreshHome, then the start state: the tasks shown, the project hidden.
    void ResetHome();
    // RefreshHome, then the project state with the file (its full path) and the two counts.
    void ShowImportedFile(int measures, int coordinates, const QString& fileName);

    bool ShowsProject() const;
    QString ToolText() const;
    QString DataFormatText() const;
    QString DateText() const;
    QString ImportedFileText() const;
    QString MeasuresText() const;
    QString CoordinatesText() const;
    int BrandPicture() const { return mBrandPicture; }
    TLinkLabel* DownloadLink() const { return lblDownload; }
    TLinkLabel* UploadLink() const { return lblUpload; }
    TLinkLabel* ConfigLink() const { return lblConfig; }

private:
    void BuildControls();
    QWidget* BuildBanner();
    QWidget* BuildInfoTool();
    QWidget* BuildImportedFile();
    QWidget* BuildStart();
    QWidget* BuildLinks();
    QWidget* BuildRightColumn();

    QWidget* pnlInfoTool = nullptr;
    QWidget* pnlImportedFile = nullptr;
    QWidget* pnlStart = nullptr;
    QWidget* pnlLinks = nullptr;
    QLabel* pnlDate = nullptr;
    QLabel* imgTool = nullptr;
    QLabel* lblTool = nullptr;
    QLabel* lblDataFormat = nullptr;
    QLabel* lblImportedFile = nullptr;
    QLabel* lblMisure = nullptr;
    QLabel* lblCoordinate = nullptr;
    QLabel* lblUndefinedTool = nullptr;    // texts 8 and 9 of the group, hidden: they follow the translation
    QLabel* lblUndefinedFormat = nullptr;
    TLinkLabel* lblDownload = nullptr;
    TLinkLabel* lblUpload = nullptr;
    TLinkLabel* lblConfig = nullptr;
    TLinkLabel* lblKorvainCom = nullptr;
    TLinkLabel* lblKorvainItaliaIt = nullptr;
    TLinkLabel* lblKorvainNet = nullptr;
    int mBrandPicture = -1;
};

}  // namespace pelmora
