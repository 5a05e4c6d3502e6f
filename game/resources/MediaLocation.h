#pragma once

#include <string>

// Where the game's read-only data live: the "media" folder and the "media.vur" archive.
struct MediaLocation {
    std::string folder;      // the folder that holds "media" and "media.vur", without a trailing slash
    bool installed = false;  // found through the install layout rather than beside the program
};

// In a build tree the data sit beside the program. An installed program finds them at
// installedRelative from its own folder (for example "../share/zomlix"), so a whole installed
// tree may move to another prefix and still work. A non-empty overrideFolder wins over both.
// When neither holds any data the program folder is returned, so errors name the usual place.
MediaLocation LocateMedia(const std::string& programFolder, const std::string& installedRelative,
                          const std::string& overrideFolder);

// The running game's: its program folder, the install layout it was built for and, for
// development, the folder named by $ZOMLIX_DATA_DIR.
MediaLocation LocateGameMedia();
