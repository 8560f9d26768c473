#include "shell/about_dialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kalvora {

namespace {
const QColor kLinkHover(255, 0, 0);
const QColor kLinkPlain(0, 0, 0);
const QColor kWebFirst(0, 64, 0);
}  // namespace

QString AboutDialog::AuthorPage() { return QStringLiteral("https://kalvora.example.org/"); }
QString AboutDialog::SoftwarePage() { return QStringLiteral("https://kalvora.example.org/software/"); }

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Kalvora"));
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    auto addLabel = [&](const QString& text, const QString& name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        layout->addWidget(l);
        return l;
    };
    QLabel* title = addLabel(QStringLiteral("Kalvora"), QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    title->setFont(f);
    addLabel(kProgramVersion + QStringLiteral(" - ") + kProgramDate, QStringLiteral("lblVersion"));
    captionAboveAuthor_ = addLabel(QStringLiteral("Written by"), QStringLiteral("lblWrittenBy"));
    author_ = addLabel(QStringLiteral("The Kalvora developers"), QStringLiteral("lblAuthor"));
    // The program has no mail address, affiliation or postal address of its
    // own to show, so the box names no such thing.
    captionAboveWeb_ = addLabel(QStringLiteral("Software page:"), QStringLiteral("lblWebCaption"));
    web_ = addLabel(SoftwarePage(), QStringLiteral("lblWeb"));

    author_->setCursor(Qt::PointingHandCursor);
    web_->setCursor(Qt::PointingHandCursor);
    setLinkColour(author_, kLinkPlain);
    setLinkColour(web_, kWebFirst);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    // OK is both the default and the cancel button: Enter and Escape hide
    // the box as well (QDialog's reject hides it).
    connect(ok_, &QPushButton::clicked, this, &QWidget::hide);
    setFixedSize(sizeHint());
}

void AboutDialog::setLinkColour(QLabel* link, QColor c) {
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, c);
    link->setPalette(p);
}

void AboutDialog::openPage(const QString& url) {
    // A browser that does not open is ignored.
    (void)QDesktopServices::openUrl(QUrl(url));
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == author_) {
            setLinkColour(author_, kLinkHover);
        } else if (watched == web_) {
            setLinkColour(web_, kLinkHover);
        } else if (watched == captionAboveAuthor_) {
            setLinkColour(author_, kLinkPlain);
        } else if (watched == captionAboveWeb_) {
            // The caption between the two links.
            setLinkColour(author_, kLinkPlain);
            setLinkColour(web_, kLinkPlain);
        }
        // A move over a label is that label's own: it does not reach the
        // box's background, which would turn both links black.
        if (qobject_cast<QLabel*>(watched)) return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            if (watched == author_) openPage(AuthorPage());
            if (watched == web_) openPage(SoftwarePage());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::mouseMoveEvent(QMouseEvent* e) {
    setLinkColour(author_, kLinkPlain);
    setLinkColour(web_, kLinkPlain);
    QDialog::mouseMoveEvent(e);
}

}  // namespace kalvora
