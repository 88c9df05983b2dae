// The language file (the code of the language the user chose, kept in the
// program's working folder) and installing a language's catalogue.
#ifndef TABFERRO_SETTINGS_DOMAIN_LANGUAGE_H
#define TABFERRO_SETTINGS_DOMAIN_LANGUAGE_H

class wxLocale;

class DomainLanguage {
 public:
  // English, the code used when no choice was ever stored.
  static const int kDefaultCode = 58;

  // Writes the code as decimal digits; errors are ignored.
  static void SetDefaultLanguage(int code);
  // The stored code: 58 written and used when there is no file, 0 when the
  // file does not start with digits.
  static int GetDefaultLanguage();
  // The stored codes number languages as an older toolkit did; this is the
  // toolkit's identifier for the same language. Other codes pass unchanged.
  static int ToToolkitLanguage(int code);
  // A locale for the code with the catalogue "language" from the
  // installation's Language folder, owned by the caller. A language the
  // system has no locale for still gets its translations, silently.
  static wxLocale* InstallLocale(int code);
};

#endif
