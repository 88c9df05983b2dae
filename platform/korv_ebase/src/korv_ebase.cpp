#include <korv_ebase/korv_ebase.h>

#include "epub_packer.h"

int Korv_CreateEpubFromDir(const char* source_dir, const char* target_file) {
  if (!source_dir || !target_file) return KORV_EPUB_BAD_ARGUMENT;
  return EpubPacker(source_dir, target_file).Pack();
}
