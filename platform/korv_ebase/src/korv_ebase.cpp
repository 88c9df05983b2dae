#include <korv_ebase/korv_ebase.h>

int Korv_CreateEpubFromDir(const char*, const char*) { return -1; }
