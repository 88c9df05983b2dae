// Packs a book kept as an unpacked folder into one EPUB file.
#ifndef KORV_EBASE_KORV_EBASE_H
#define KORV_EBASE_KORV_EBASE_H

extern "C" {

// Results of Korv_CreateEpubFromDir.
enum KorvEpubResult {
  KORV_EPUB_OK = 0,
  KORV_EPUB_BAD_ARGUMENT = -1,       // null or empty path
  KORV_EPUB_SOURCE_UNREADABLE = -2,  // the folder or something in it cannot be read
  KORV_EPUB_TARGET_EXISTS = -3,      // never replaced
  KORV_EPUB_WRITE_FAILED = -4,       // the target could not be written (disk full, ...)
};

// source_dir: the unpacked book, with a trailing "/"; target_file: the
// ".epub" to write. Both UTF-8. Returns 0 on success; on failure nothing is
// left at target_file.
//
// The archive starts with the entry "mimetype" (stored, no extra field,
// "application/epub+zip"), whatever the folder's own "mimetype" holds; then
// every regular file of the folder by its relative name. Symbolic links are
// followed only to regular files inside the folder. The archive is written
// under a temporary name beside target_file and renamed when complete.
int Korv_CreateEpubFromDir(const char* source_dir, const char* target_file);
}

#endif
