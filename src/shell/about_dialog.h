#pragma once
// frmAbout: the About box.  A fixed dialog outside the main window's client
// area showing the program's name, version and date; its author and
// web-address labels are links that turn red under the mouse and open the
// default web browser.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kalvora {

inline const QString kProgramVersion = QStringLiteral("Version 0.1");
inline const QString kProgramDate = QStringLiteral("December 2026");

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QLabel* AuthorLink() const { return author_; }
    QLabel* WebLink() const { return web_; }
    QPushButton* OkButton() const { return ok_; }

    // The pages the two links open.
    static QString AuthorPage();
    static QString SoftwarePage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void setLinkColour(QLabel* link, QColor c);
    void openPage(const QString& url);

    QLabel* captionAboveAuthor_ = nullptr;
    QLabel* author_ = nullptr;
    QLabel* captionAboveWeb_ = nullptr;
    QLabel* web_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace kalvora
