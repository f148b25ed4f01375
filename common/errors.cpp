/*
 * Turns error numbers and exceptions into the wording shown to users. Write failures build on the
 * errno table, while exceptions are sorted by type. An unknown kind gets a fixed text, so its
 * what() is not shown.
 */
#include "common/errors.h"

#include <cerrno>
#include <new>
#include <string>
#include <system_error>

#include "common/text.h"

namespace well {

std::string describe_errno(int error_number) {
  switch (error_number) {
    case ENOENT: return "文件或目录不存在";
    case EACCES:
    case EPERM: return "权限不足";
    case EISDIR: return "这是一个目录";
    case ENOTDIR: return "路径中有一部分不是目录";
    case ENOSPC: return "磁盘空间不足";
    case EFBIG: return "文件超过允许的大小";
    case EROFS: return "只读文件系统";
    case EMFILE:
    case ENFILE: return "打开的文件过多";
    case ENAMETOOLONG: return "文件名过长";
    case EIO: return "输入输出错误";
    case EDQUOT: return "超出磁盘配额";
    case ELOOP: return "符号链接层数过多（可能是循环链接）";
    case ENXIO: return "设备或地址不存在";
    case EBUSY: return "设备或资源忙";
    case ENOMEM: return "内存不足";
    case EEXIST: return "同名的文件或目录已存在";
    // A code without a wording keeps its number in the text, so it can still be looked up.
    default: return "系统错误 " + std::to_string(error_number);
  }
}

std::string describe_write_failure(const std::string& path, int error_number) {
  return "无法写入文件 " + escape_invalid_utf8(path) + ": " + describe_errno(error_number);
}

std::string error_text(const std::exception& error) {
  // The test is by type, so subclasses such as InputFileError and TableMissingError also keep
  // their own message.
  if (dynamic_cast<const WellError*>(&error)) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "内存不足";
  // A thread that cannot be started: its stack found no room.
  if (const auto* system = dynamic_cast<const std::system_error*>(&error);
      system != nullptr && system->code() == std::errc::resource_unavailable_try_again) {
    return "内存不足，无法启动线程";
  }
  return "程序内部错误";
}

}  // namespace well
