#include "ios_reader.h"

#include <glib.h>
#include <korv_device/plist_owner.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "capture_time.h"
#include "device_path.h"
#include "file_access.h"
#include "media_catalog.h"
#include "media_item.h"
#include "media_library.h"
#include "picture_scanner.h"
#include "plist_reader.h"
#include "sqlite_database.h"
#include "sqlite_statement.h"
#include "temp_folder.h"

namespace korv {

const char IosReader::kMediaDatabase[] = "iTunes_Control/iTunes/MediaLibrary.sqlitedb";
const char IosReader::kDeviceInfo[] = "iTunes_Control/Device/DeviceInfo.plist";

namespace {

const char kRingtoneFolder[] = "iTunes_Control/Ringtones";
// What SQLite keeps beside a database that is being written.
const char* const kSidecars[] = {"-wal", "-shm", "-journal"};
const char kRecordings[] = "Recordings";
const char kRecordingsDatabase[] = "Recordings/Recordings.db";

// Where the book lists are, each naming books relative to its own folder.
const char* const kBookLists[] = {"Books/Books.plist", "Books/Purchases/Purchases.plist"};
const char* const kBookFolders[] = {"Books", "Books/Purchases"};

bool IsBook(const std::string& name) {
  std::string ext = DevicePath::Extension(name);
  return ext == "epub" || ext == "pdf" || ext == "ibooks";
}

// Books the user did not put in a collection are grouped as the Books app
// shows them: e-books and PDFs apart.
std::string DefaultCatalog(const std::string& path) {
  return DevicePath::Extension(path) == "pdf" ? "PDFs" : "Books";
}

bool IsRecording(const std::string& name) {
  std::string ext = DevicePath::Extension(name);
  return ext == "m4a" || ext == "aac" || ext == "amr" || ext == "wav" || ext == "caf" ||
         ext == "mp3";
}

std::string CountText(size_t count, const char* what) { return std::to_string(count) + " " + what; }

}  // namespace

void IosReader::Read(MediaCatalog& catalog) {
  // The pictures (thousands of files, each opened for its date) are listed
  // while the database is read: the two wait on different things.
  MediaCatalog pictures;
  auto scan = [this, &pictures] {
    PictureScanner scanner(files_, pictures, read_picture_dates_);
    scanner.Scan("DCIM", kCameraRoll);
    scanner.Scan("Photos", kPhoto);
  };
  std::thread scanning;
  try {
    scanning = std::thread(scan);
  } catch (const std::system_error&) {
    scan();
  }
  ReadFacts(catalog);
  ReadMediaLibrary(catalog);
  ReadRingtones(catalog);
  ReadBooks(catalog);
  ReadVoiceMemos(catalog);
  // Every list but the pictures is complete: its trees are built while the
  // pictures are still being listed.
  catalog.PrepareTrees({kMusic, kMovie, kTVShow, kPodcast, kAudiobook, kRingtone, kVoiceMemo});
  if (scanning.joinable()) scanning.join();
  catalog.TakeList(pictures, kCameraRoll);
  catalog.TakeList(pictures, kPhoto);
  catalog.undated = std::move(pictures.undated);
}

bool IosReader::CopyDatabase(FileAccess& files, const std::string& folder) {
  std::string name = DevicePath::BaseName(kMediaDatabase);
  // Copies of an earlier opening go first: copies are never written over,
  // and an old -wal beside a new database would be replayed into it.
  unlink((folder + "/" + name).c_str());
  for (const char* suffix : kSidecars) unlink((folder + "/" + name + suffix).c_str());
  if (!files.CopyToLocal(kMediaDatabase, folder + "/" + name, nullptr, nullptr)) return false;
  for (const char* suffix : kSidecars) {
    std::string path = std::string(kMediaDatabase) + suffix;
    if (files.IsFile(path)) files.CopyToLocal(path, folder + "/" + name + suffix, nullptr, nullptr);
  }
  return true;
}

void IosReader::ReadFacts(MediaCatalog& catalog) {
  DeviceFacts& facts = catalog.facts;
  const PlistOwner info_owner(PlistReader::Load(files_, kDeviceInfo));
  plist_t info = info_owner.get();
  if (!info && files_.IsFile(kDeviceInfo)) {
    catalog.AddProblem(std::string(kDeviceInfo) + ": not a property list");
  } else if (info && !PlistReader::IsDict(info)) {
    catalog.AddProblem(std::string(kDeviceInfo) + " is not a dictionary");
  } else if (info) {
    facts.name = PlistReader::String(info, "DeviceName");
    facts.type = PlistReader::String(info, "ProductType");
    facts.version = PlistReader::String(info, "ProductVersion");
    facts.serial = PlistReader::String(info, "SerialNumber");
    facts.capacity = PlistReader::Uint(info, "TotalDataCapacity");
    facts.available = PlistReader::Uint(info, "TotalDataAvailable");
    std::string device_class = PlistReader::String(info, "DeviceClass");
    if (facts.type.find("iP") == std::string::npos) facts.type = device_class;
  }
  // Without a word from the device, it is most likely a phone.
  if (facts.type.find("iPhone") == std::string::npos &&
      facts.type.find("iPad") == std::string::npos && facts.type.find("iPod") == std::string::npos)
    facts.type = "iPhone";
}

bool IosReader::OpenDeviceDatabase(const std::string& path, SqliteDatabase& db, TempFolder& temp) {
  std::string local = files_.LocalPath(path);
  if (!local.empty() && !files_.IsFile(path + "-wal") && !files_.IsFile(path + "-journal"))
    return db.Open(local, SqliteDatabase::kImmutable);
  // A database with a write-ahead log needs its -shm file and write access
  // to read it, and one with a journal may need rolling back: a private
  // copy of the files allows both without touching the device.
  if (!temp.Create()) {
    db.SetError("no temporary folder for a copy");
    return false;
  }
  std::string name = DevicePath::BaseName(path);
  if (!files_.CopyToLocal(path, temp.path() + "/" + name, nullptr, nullptr)) {
    db.SetError("cannot be copied from the device");
    return false;
  }
  for (const char* suffix : kSidecars)
    if (files_.IsFile(path + suffix))
      files_.CopyToLocal(path + suffix, temp.path() + "/" + name + suffix, nullptr, nullptr);
  return db.Open(temp.path() + "/" + name, SqliteDatabase::kPrivateCopy);
}

void IosReader::ReadMediaLibrary(MediaCatalog& catalog) {
  SqliteDatabase db;
  TempFolder temp;
  bool opened;
  if (!database_dir_.empty()) {
    std::string copy = database_dir_ + "/" + DevicePath::BaseName(kMediaDatabase);
    if (!g_file_test(copy.c_str(), G_FILE_TEST_IS_REGULAR)) {
      catalog.AddProblem(std::string(kMediaDatabase) + ": not on the device");
      return;
    }
    opened = db.Open(copy, SqliteDatabase::kPrivateCopy);
  } else {
    if (!files_.IsFile(kMediaDatabase)) {
      catalog.AddProblem(std::string(kMediaDatabase) + ": not on the device");
      return;
    }
    opened = OpenDeviceDatabase(kMediaDatabase, db, temp);
  }
  if (!opened || !MediaLibrary(db).Read(catalog))
    catalog.AddProblem(std::string(kMediaDatabase) + ": " + db.error());
}

void IosReader::ReadRingtones(MediaCatalog& catalog) {
  if (!files_.IsDir(kRingtoneFolder)) return;
  catalog.Present(kRingtone);
  // Ringtones the media database already listed keep its titles.
  std::set<std::string> listed;
  for (const MediaItem& item : catalog.items(kRingtone)) listed.insert(item.path);

  std::vector<FolderEntry> entries;
  files_.ListFolder(kRingtoneFolder, &entries);
  std::map<std::string, FileInfo> files;
  for (const FolderEntry& entry : entries)
    if (!entry.info.is_dir && DevicePath::Extension(entry.name) == "m4r")
      files[entry.name] = entry.info;

  auto add = [&](const std::string& name, const std::string& title, uint64_t time_ms) {
    auto file = files.find(name);
    if (file == files.end()) return;
    std::string path = DevicePath::Join(kRingtoneFolder, name);
    if (listed.insert(path).second) {
      TrackFields fields;
      fields.title = title.empty() ? DevicePath::Stem(name) : title;
      fields.time_ms = time_ms;
      fields.size = file->second.size;
      fields.path = path;
      catalog.Add(kRingtone, MediaItem::Track(fields));
    }
  };

  std::string list_path = std::string(kRingtoneFolder) + "/Ringtones.plist";
  const PlistOwner root_owner(PlistReader::Load(files_, list_path));
  plist_t root = root_owner.get();
  plist_t tones = PlistReader::IsDict(root) ? plist_dict_get_item(root, "Ringtones") : nullptr;
  if (PlistReader::IsDict(tones)) {
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(tones, &iter);
    for (;;) {
      char* key = nullptr;
      plist_t tone = nullptr;
      plist_dict_next_item(tones, iter, &key, &tone);
      if (!key) break;
      std::string name = key;
      free(key);
      if (name.find('/') != std::string::npos) continue;  // names files of this folder only
      add(name, PlistReader::String(tone, "Name"), PlistReader::Uint(tone, "Total Time"));
    }
    free(iter);
  } else if (root) {
    catalog.AddProblem(list_path + ": not a list of ringtones");
  } else if (files_.IsFile(list_path)) {
    catalog.AddProblem(list_path + ": not a property list");
  }
  for (const auto& file : files) add(file.first, std::string(), 0);
}

void IosReader::ReadBooks(MediaCatalog& catalog) {
  if (!files_.IsDir("Books")) return;
  catalog.Present(kBook);
  std::set<std::string> listed;
  size_t refused = 0;
  size_t missing = 0;

  auto add = [&](const std::string& path, const std::string& title, const std::string& artist,
                 const std::string& genre, const std::string& collection, const FileInfo& info) {
    if (!listed.insert(path).second) return;
    std::string catalog_name = collection.empty() ? DefaultCatalog(path) : collection;
    long group = catalog.FindGroup(kBook, catalog_name);
    if (group < 0) group = static_cast<long>(catalog.AddGroup(kBook, catalog_name));
    catalog.AddToGroup(kBook, static_cast<size_t>(group),
                       MediaItem::Book(title.empty() ? DevicePath::Stem(path) : title,
                                       CaptureTime::FromInstant(info.mtime).text, genre, artist,
                                       std::string(), path));
  };

  for (const char* list_path : kBookLists) {
    const PlistOwner root_owner(PlistReader::Load(files_, list_path));
    plist_t root = root_owner.get();
    if (!root) {
      if (files_.IsFile(list_path))
        catalog.AddProblem(std::string(list_path) + ": not a property list");
      continue;
    }
    plist_t books = PlistReader::IsDict(root) ? plist_dict_get_item(root, "Books") : nullptr;
    if (!PlistReader::IsArray(books)) {
      catalog.AddProblem(std::string(list_path) + ": not a list of books");
      continue;
    }
    std::string folder = list_path;
    folder.resize(folder.rfind('/'));
    for (uint32_t i = 0; i < plist_array_get_size(books); ++i) {
      plist_t book = plist_array_get_item(books, i);
      std::string relative = PlistReader::String(book, "Path");
      if (relative.empty()) continue;
      std::string path;
      if (!DevicePath::Normalize(DevicePath::Join(folder, relative), &path)) {
        ++refused;
        continue;
      }
      FileInfo info;
      if (!files_.Stat(path, &info)) {
        ++missing;
        continue;
      }
      add(path, PlistReader::String(book, "Name"), PlistReader::String(book, "Artist"),
          PlistReader::String(book, "Genre"), PlistReader::String(book, "Collection"), info);
    }
  }
  // Books copied onto the device without an entry in a list.
  for (const char* folder : kBookFolders) {
    std::vector<FolderEntry> entries;
    files_.ListFolder(folder, &entries);
    for (const FolderEntry& entry : entries)
      if (entry.name[0] != '.' && IsBook(entry.name))
        add(DevicePath::Join(folder, entry.name), std::string(), std::string(), std::string(),
            std::string(), entry.info);
  }
  if (refused > 0)
    catalog.AddProblem(
        CountText(refused, "books have a path outside the device and were left out"));
  if (missing > 0)
    catalog.AddProblem(CountText(missing, "books of the book lists are not on the device"));
}

void IosReader::ReadVoiceMemos(MediaCatalog& catalog) {
  // Newer systems keep voice memos out of reach: no folder, no list.
  if (!files_.IsDir(kRecordings)) return;
  catalog.Present(kVoiceMemo);
  std::vector<FolderEntry> entries;
  files_.ListFolder(kRecordings, &entries);
  std::map<std::string, FileInfo> files;
  for (const FolderEntry& entry : entries)
    if (!entry.info.is_dir && entry.name[0] != '.' && IsRecording(entry.name))
      files[entry.name] = entry.info;

  std::set<std::string> listed;
  auto add = [&](const std::string& name, const std::string& label, uint64_t time_ms) {
    auto file = files.find(name);
    if (file == files.end() || !listed.insert(name).second) return;
    catalog.Add(kVoiceMemo,
                MediaItem::VoiceMemo(label, DevicePath::Stem(name), time_ms, file->second.size,
                                     DevicePath::Join(kRecordings, name)));
  };

  if (files_.IsFile(kRecordingsDatabase)) {
    SqliteDatabase db;
    TempFolder temp;
    bool read = false;
    if (OpenDeviceDatabase(kRecordingsDatabase, db, temp)) {
      std::set<std::string> columns = db.Columns("ZRECORDING");
      if (columns.count("ZPATH")) {
        std::string sql = "SELECT ZPATH, ";
        sql += columns.count("ZCUSTOMLABEL") ? "ZCUSTOMLABEL" : "''";
        sql += ", ";
        sql += columns.count("ZDURATION") ? "ZDURATION" : "0";
        sql += " FROM ZRECORDING ORDER BY ROWID";
        SqliteStatement query(db, sql.c_str());
        int rc = SQLITE_ERROR;
        while (query.ok() && (rc = query.Step()) == SQLITE_ROW) {
          // The device keeps absolute paths of its own file system.
          double seconds = query.Real(2);
          add(DevicePath::BaseName(query.Text(0)), query.Text(1),
              seconds > 0 && seconds < 1e12 ? static_cast<uint64_t>(seconds * 1000) : 0);
        }
        read = rc == SQLITE_DONE;
      } else {
        db.SetError("no table of recordings");
      }
    }
    if (!read) catalog.AddProblem(std::string(kRecordingsDatabase) + ": " + db.error());
  }
  for (const auto& file : files) add(file.first, std::string(), 0);
}

}  // namespace korv
