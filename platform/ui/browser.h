// The embedded web browser: navigate to a file or to an "about:" text, a ready state, the body's inner HTML.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace tsr {

class BrowserEngine;

class Browser : public QWidget {
public:
    /// Ready states as the windows wait on them.
    enum ReadyState { Uninitialized = 0, Loading = 1, Interactive = 3, Complete = 4 };

    explicit Browser(QWidget* parent = nullptr);
    ~Browser() override;

    /// Whether the web engine could be loaded; without it the control shows a notice and stays empty.
    bool available() const { return engine_ != nullptr; }
    /// A file path, or "about:" followed by an HTML text (whose relative links resolve in the base folder).
    /// The page reaches nothing outside its folder: the file's own, or the base folder for a text.
    void Navigate(const QString& target);
    /// The folder of "about:" texts; until it is set, such a text reaches no file at all.
    void setBaseFolder(const QString& folder);
    /// Lets the page show files that lie in its own folder, such as pictures it refers to by bare name;
    /// off at first. Nothing outside the page's folder is ever loaded, nor anything from the network.
    void allowFolderFiles(bool on);
    ReadyState readyState() const { return state_; }
    /// Replaces the shown body's content; the page head stays in force. Done once the page has loaded.
    void setBodyInnerHtml(const QString& html);
    /// The shown body's content, asked of the page (the answer arrives through the event loop).
    void bodyInnerHtml(std::function<void(const QString&)> answer) const;
    /// Runs a script in the shown page; the answer arrives through the event loop.
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> answer = {}) const;
    /// Waits, serving window events, until the ready state reaches at least `state` or the time is up.
    bool waitFor(ReadyState state, int ms);

private:
    void whenLoaded(std::function<void()> fn);

    std::unique_ptr<BrowserEngine> engine_;
    QUrl base_;  // empty until set: no folder
    ReadyState state_ = Uninitialized;
    std::vector<std::function<void()>> pending_;
};

} // namespace tsr
