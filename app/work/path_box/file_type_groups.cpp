/*
 * Builds the file-type groups that the file choosers show, each with a label, name patterns and
 * media types. The image, audio and video groups take their media types by prefix from one shared
 * list. pathBoxFileTypeGroups takes the full list built by allFileTypeGroups and cuts it by
 * position. It then appends archive groups according to the archive types the caller passes.
 */
#include "work/path_box/file_type_groups.h"

#include <QRegularExpression>

namespace qv {

namespace {

// The media types the image, audio and video groups take their entries from.
const QStringList kMediaTypes{"text/plain",   "application/pdf", "application/yaml", "application/x-yaml", "image/jpeg",
                              "image/png",    "audio/aac",       "audio/flac",       "audio/mp3",          "audio/m4a",
                              "audio/mpeg",   "audio/mpga",      "audio/mp4",        "audio/opus",         "audio/pcm",
                              "audio/wav",    "audio/webm",      "video/x-flv",      "video/mov",          "video/mpeg",
                              "video/mpegps", "video/mpg",       "video/mp4",        "video/webm",         "video/wmv",
                              "video/3gpp"};

// Prefix match on the start of the entry. For example, "image" keeps image/jpeg and image/png,
// "audio" keeps the eleven audio/ entries and "video" keeps the nine video/ entries.
QStringList mediaTypesOf(const QString& kind)
{
    return kMediaTypes.filter(QRegularExpression(QLatin1Char('^') + kind));
}

// Positions in the list returned by allFileTypeGroups. pathBoxFileTypeGroups indexes that list
// with these values, so the enum and the list order must change together.
enum Group { kAll, kPdf, kImage, kAudio, kVideo, kTar, kTgz, kGz, kZip, kTbz, kTxz };

}  // namespace

QList<FileTypeGroup> allFileTypeGroups()
{
    // The patterns go to the chooser as they stand: some with "*.", some with a leading "." only.
    return {
        {QStringLiteral("all files"), {}, {}},
        {QStringLiteral("pdf files"), {"*.pdf"}, {"application/pdf"}},
        {QStringLiteral("image files"), {".jpeg", ".jpg", ".jpe", ".jfif", "png"}, mediaTypesOf("image")},
        {QStringLiteral("audio files"),
         {".aac", ".flac", ".mp3", ".m4a", ".mp3", ".mpga", ".mp4", ".opus", ".pcm", ".wav", ".webm"},
         mediaTypesOf("audio")},
        {QStringLiteral("video files"),
         {".flv", ".mov", ".mpeg", ".mpg", ".mp4", ".webm", ".wmv", ".3gp"},
         mediaTypesOf("video")},
        {QStringLiteral("tape archive"), {"*.tar"}, {"application/x-tar"}},
        {QStringLiteral("gzip compressed tar archive"),
         {"*.tgz", "*.tar.gz"},
         {"application/gzip", "application/x-gzip", "application/x-compressed-tar"}},
        {QStringLiteral("gzip compressed archive"), {"*.gz"}, {"application/gzip"}},
        {QStringLiteral("zip compressed archive"), {"*.zip"}, {"application/zip"}},
        {QStringLiteral("bzip2 compressed tar archive"),
         {"*.tbz", "*.tar.bz2"},
         {"application/x-bzip2", "application/x-bzip-compressed-tar"}},
        {QStringLiteral("xz compressed tar archive"),
         {"*.txz", "*.tar.xz"},
         {"application/x-xz", "application/x-xz-compressed-tar"}},
    };
}

QList<FileTypeGroup> pathBoxFileTypeGroups(const std::optional<QStringList>& archiveTypes)
{
    const QList<FileTypeGroup> all = allFileTypeGroups();
    // mid(kAll, kZip) is mid(0, 8): the eight groups from "all files" through "gzip compressed
    // archive".
    QList<FileTypeGroup> groups = all.mid(kAll, kZip);
    // With no list, or an empty one, the chooser offers no zip, bzip2 or xz group.
    if (!archiveTypes || archiveTypes->isEmpty())
        return groups;
    // Matches are exact strings. Each archive group is added at most once, always in the order
    // zip, bzip2, xz. For example, {"txz", "zip"} gives the eight groups, then zip, then xz.
    if (archiveTypes->contains(QStringLiteral("zip")))
        groups << all[kZip];
    if (archiveTypes->contains(QStringLiteral("tbz")) || archiveTypes->contains(QStringLiteral("tar.bz2")))
        groups << all[kTbz];
    if (archiveTypes->contains(QStringLiteral("txz")) || archiveTypes->contains(QStringLiteral("tar.xz")))
        groups << all[kTxz];
    return groups;
}

}  // namespace qv
