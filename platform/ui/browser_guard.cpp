// The page guard: the request interceptor, the profile and the page.
#include "platform/ui/browser_guard.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

namespace tsr {
namespace {

// The body's own "return false" answers to dragging, selection and the context menu are the only page
// script the shown pages carry; with page scripts off they are honoured from the program's world.
constexpr const char* kBodyRefusals = R"(
for (const type of ['dragstart', 'selectstart', 'contextmenu']) {
  window.addEventListener(type, (event) => {
    const answer = document.body ? document.body.getAttribute('on' + type) : null;
    if (answer !== null && /^\s*return\s+false\s*;?\s*$/i.test(answer)) event.preventDefault();
  }, true);
}
)";

void turnOffWhatPagesNeedNot(QWebEngineSettings* s)
{
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // A local page loads no other local file unless its browser allows the files of the page's folder;
    // the interceptor keeps every file outside that folder away in any case.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // A link of a scheme the engine does not know would otherwise be handed to another program.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

QWebEngineScript bodyRefusals()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("tsr-body-refusals"));
    script.setSourceCode(QString::fromLatin1(kBodyRefusals));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace

bool mayLoad(const QUrl& url, const QString& folder)
{
    if (url.scheme() == QLatin1String("data")) return true;
    if (folder.isEmpty() || !url.isLocalFile() || !url.host().isEmpty()) return false;
    // Links are resolved, so that neither "..", nor a link planted in the folder, leads out of it.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return file.startsWith(folder + QLatin1Char('/'));
}

QString pageFolderOf(const QUrl& url)
{
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    const QString folder = path.endsWith(QLatin1Char('/')) ? path : QFileInfo(path).absolutePath();
    return QFileInfo(folder).canonicalFilePath();
}

void PageFolderInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!mayLoad(info.requestUrl(), folder_)) info.block(true);
}

QWebEngineProfile* makeGuardedProfile(PageFolderInterceptor* interceptor, QObject* parent)
{
    auto* profile = new QWebEngineProfile(parent);  // no storage name: off the record
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    profile->setUrlRequestInterceptor(interceptor);
    turnOffWhatPagesNeedNot(profile->settings());  // every page on the profile starts from these
    profile->scripts()->insert(bodyRefusals());
    return profile;
}

GuardedPage::GuardedPage(QWebEngineProfile* profile, PageFolderInterceptor* interceptor, QObject* parent)
    : QWebEnginePage(profile, parent), interceptor_(interceptor)
{
}

void GuardedPage::expect(const QUrl& pageUrl, const QUrl& folderUrl)
{
    folder_ = pageFolderOf(folderUrl);
    interceptor_->setFolder(folder_);
    expected_ = pageUrl;
}

void GuardedPage::show(const QUrl& url)
{
    expect(url, url);
    expectHtml_ = false;
    load(url);
}

void GuardedPage::showHtml(const QString& html, const QUrl& base)
{
    expect({}, base);
    expectHtml_ = true;
    setHtml(html, base);
}

bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame) return mayLoad(url, folder_) || url.scheme() == QLatin1String("about");
    const bool asked = expectHtml_ ? url.scheme() == QLatin1String("data") : (!expected_.isEmpty() && url == expected_);
    if (!asked) return false;
    expected_.clear();
    expectHtml_ = false;
    return true;
}

QWebEnginePage* GuardedPage::createWindow(WebWindowType) { return nullptr; }

} // namespace tsr
