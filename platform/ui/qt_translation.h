// Qt's own texts (its standard dialogs, the text boxes' context menus) in the users' language.
#pragma once

namespace tsr {

/// Loads Qt's Russian translation from Qt's translations folder into the running application. False when it is not
/// installed (Debian package qt6-translations-l10n); Qt's dialogs then keep their English texts.
bool loadQtTranslation();

} // namespace tsr
