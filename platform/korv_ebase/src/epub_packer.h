// Writes one EPUB archive from an unpacked book folder.
#ifndef KORV_EBASE_EPUB_PACKER_H
#define KORV_EBASE_EPUB_PACKER_H

#include <string>
#include <vector>

class EpubPacker {
 public:
  // source_dir with or without a trailing "/".
  EpubPacker(const std::string& source_dir, const std::string& target_file);

  // A KorvEpubResult.
  int Pack();

 private:
  struct Entry {
    std::string name;       // inside the archive, "/" separated
    std::string disk_path;  // the file to read
  };

  // Collects the regular files below relative folder `folder` ("" for the
  // top); false when a folder cannot be read.
  bool Collect(const std::string& folder);
  // A link's target when it is a regular file inside the source folder.
  bool ResolveInside(const std::string& link, std::string* resolved) const;

  std::string source_;  // no trailing "/"
  std::string source_real_;
  std::string target_;
  std::vector<Entry> entries_;
};

#endif
