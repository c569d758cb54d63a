#include "platform/linux/filesystem.h"

#include <algorithm>
#include <iterator>
#include <sys/vfs.h>

namespace {

// File systems whose regular files hold as many bytes as their size says:
// disks, memory, and network shares, whose sizes are asked for afresh at
// each open. Any other (/proc, /sys, debugfs, FUSE) is read to its end.
constexpr unsigned long kSizesKnown[] = {
    0xEF53,     // ext2, ext3, ext4
    0x58465342, // xfs
    0x9123683E, // btrfs
    0x01021994, // tmpfs
    0x858458F6, // ramfs
    0xF2F52010, // f2fs
    0x4D44,     // vfat, msdos
    0x2011BAB0, // exfat
    0x5346544E, // ntfs, ntfs3
    0x482B,     // hfsplus
    0x3153464A, // jfs
    0x52654973, // reiserfs
    0x3434,     // nilfs2
    0xCA451A4E, // bcachefs
    0x2FC12FC1, // zfs
    0x794C7630, // overlayfs
    0x9660,     // iso9660
    0x15013346, // udf
    0x73717368, // squashfs
    0xE0F5E1E2, // erofs
    0xF15F,     // ecryptfs
    0x6969,     // nfs
    0xFF534D42, // cifs
    0xFE534D42, // smb2
    0x01021997, // 9p
    0x00C36400, // ceph
};

constexpr unsigned long kTmpfs = 0x01021994;

} // namespace

FileSystemTraits FileSystemOf(int fd)
{
    struct statfs info;
    if (fstatfs(fd, &info) != 0)
        return {};
    const auto type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul;
    FileSystemTraits traits;
    traits.sizesKnown =
        std::find(std::begin(kSizesKnown), std::end(kSizesKnown), type) != std::end(kSizesKnown);
    traits.mappedWritesUnseen = type == kTmpfs;
    return traits;
}
