#pragma once

#include <QDialog>

class QLabel;

namespace movrel {

// "About Movrel": the program icon, the product line and the maker's notice with the version.
class CAboutDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // "v2.4.2" for the product version "2, 4, 2, 0": its first three numbers. A version that does not
    // hold four numbers counts as "1,0,0,1".
    static QString VersionText(const QString& productVersion);

    QLabel* ProductLabel() const { return mProduct; }
    QLabel* NoticeLabel() const { return mNotice; }

private:
    QLabel* mProduct = nullptr;
    QLabel* mNotice = nullptr;
};

}  // namespace movrel
