// What a shown page may reach: files inside the folder of the page the program asked for, and data: URLs.
// Nothing else is loaded, no navigation the program did not ask for is followed, no window is opened.
#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

namespace tsr {

/// Whether url may be loaded into a page shown from folder (a canonical path without the final "/"):
/// a data: URL, or a file: URL naming a file inside folder, links resolved.
bool mayLoad(const QUrl& url, const QString& folder);

/// The folder of a file: URL that names a page, or the folder a base URL ending in "/" names; canonical.
QString pageFolderOf(const QUrl& url);

/// Refuses every request that mayLoad refuses for the folder of the page being shown.
class PageFolderInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void setFolder(const QString& folder) { folder_ = folder; }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QString folder_;  // empty until a page is asked for: then everything is refused
};

/// A profile that keeps nothing on disk and sends every request through interceptor.
QWebEngineProfile* makeGuardedProfile(PageFolderInterceptor* interceptor, QObject* parent);

/// A page that runs none of its own scripts, follows only the navigations the program asks for
/// and opens no windows. The program's own scripts run in a world of their own.
class GuardedPage final : public QWebEnginePage {
public:
    GuardedPage(QWebEngineProfile* profile, PageFolderInterceptor* interceptor, QObject* parent);
    /// Shows the file at url; its folder is all the page may reach.
    void show(const QUrl& url);
    /// Shows html; base (a folder URL ending in "/") is all the page may reach.
    void showHtml(const QString& html, const QUrl& base);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void expect(const QUrl& pageUrl, const QUrl& folderUrl);

    PageFolderInterceptor* interceptor_;
    QString folder_;
    QUrl expected_;         // the main-frame navigation asked for and not yet started
    bool expectHtml_ = false;  // a text given to showHtml: it arrives as a data: URL
};

} // namespace tsr
