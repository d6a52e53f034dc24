#pragma once

class QUrl;
class QWidget;

namespace pelmora {

// Shows pages of the program's help. The program installs one that opens the desktop's viewer;
// without one, help does nothing. Tests install one that records.
class THelpViewer
{
public:
    virtual ~THelpViewer() = default;
    // `page` is a local file URL, with a fragment when the topic names a place in the page.
    // Returns whether the page was handed to a viewer.
    virtual bool ShowPage(QWidget* window, const QUrl& page) = 0;
};

// The viewer in force for the whole program, or nullptr for none (the default).
THelpViewer* CurrentHelpViewer();
void SetCurrentHelpViewer(THelpViewer* viewer);

// Installs a viewer for the lifetime of the guard and restores the previous one afterwards.
class TScopedHelpViewer
{
public:
    explicit TScopedHelpViewer(THelpViewer& viewer);
    ~TScopedHelpViewer();
    TScopedHelpViewer(const TScopedHelpViewer&) = delete;
    TScopedHelpViewer& operator=(const TScopedHelpViewer&) = delete;

private:
    THelpViewer* mPrevious;
};

}  // namespace pelmora
