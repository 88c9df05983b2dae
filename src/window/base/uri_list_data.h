// Files offered to a drop target as text/uri-list, made only when the
// target asks for them: a drop may never come, and making them can take
// long (an export off the device). They are made once, however often the
// target asks.
#ifndef TABFERRO_WINDOW_BASE_URI_LIST_DATA_H
#define TABFERRO_WINDOW_BASE_URI_LIST_DATA_H

#include <wx/dataobj.h>

#include <functional>
#include <string>
#include <vector>

class UriListData : public wxDataObjectSimple {
 public:
  // Makes the files and gives their local paths (in the file system's
  // encoding); none when there is nothing to offer.
  using Files = std::function<std::vector<std::string>()>;

  explicit UriListData(Files files);

  // "file://" URIs, each ended by CR LF, as text/uri-list has them.
  static std::string UriList(const std::vector<std::string>& paths);

  size_t GetDataSize() const override;
  bool GetDataHere(void* buffer) const override;
  bool SetData(size_t, const void*) override { return false; }

 private:
  const std::string& Text() const;

  Files files_;
  mutable bool made_ = false;
  mutable std::string text_;
};

#endif
