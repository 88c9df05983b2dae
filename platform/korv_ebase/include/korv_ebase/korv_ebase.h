// Packs a book kept as an unpacked folder into one EPUB file.
#ifndef KORV_EBASE_KORV_EBASE_H
#define KORV_EBASE_KORV_EBASE_H

extern "C" {
// source_dir: the unpacked book, with a trailing "/"; target_file: the
// ".epub" to write. Both UTF-8. Returns 0 on success; on failure nothing is
// left at target_file.
int Korv_CreateEpubFromDir(const char* source_dir, const char* target_file);
}

#endif
