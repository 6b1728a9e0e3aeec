/*
 * Looks up the text for a Win32 error code in a fixed table compiled into the program. Each row
 * pairs a code with an English and a German text, and the rows stand in ascending order of code,
 * which the compiler checks. A request runs a binary search over the codes, turns a near miss into
 * null, and then picks one of the row's two texts by language. Nothing is allocated, copied or
 * changed at run time, so calls share no mutable state and need no set-up or order among
 * themselves.
 */
#include "kernel32/system_messages.h"

#include <algorithm>
#include <iterator>

namespace kernel32 {
namespace {

// One row of the table. Both texts have to be filled in: a row written with the English text alone
// would still compile, its last pointer would be null, and a German request for that code would
// look just like a code the table lacks. All members must stay usable in constant expressions,
// since the order of the rows is checked at compile time.
struct SystemMessage {
  // The search key, compared as an unsigned number and in full. No bits are masked off before the
  // search, so an HRESULT that wraps a Win32 code is not recognised: 0x80070002 is not treated as
  // 2 (ERROR_FILE_NOT_FOUND) but lies beyond the last row and gets null.
  DWORD code;
  // Points to a string literal, which lives as long as the program. Also the text given for any
  // language value other than German.
  const char *english;
  // UTF-8, with umlauts and sharp s written as two hex escapes each, so the bytes don't depend on
  // the encoding of the source. A hex escape takes in every hex digit that follows, so a literal
  // must be split where the next letter is one of a to f: "\xC3\xB6" "ffnen" needs the gap, or the
  // two f's would become part of the escape. Before a letter such as g or r no split is needed.
  const char *german;
};

// Sorted by code.
constexpr SystemMessage messages[] = {
    {ERROR_SUCCESS, "The operation completed successfully.\r\n", "Der Vorgang wurde erfolgreich beendet.\r\n"},
    {ERROR_INVALID_FUNCTION, "Incorrect function.\r\n", "Unzul\xC3\xA4ssige Funktion.\r\n"},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n",
     "Das System kann die angegebene Datei nicht finden.\r\n"},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n",
     "Das System kann den angegebenen Pfad nicht finden.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file.\r\n", "Das System kann die Datei nicht \xC3\xB6" "ffnen.\r\n"},
    {ERROR_ACCESS_DENIED, "Access is denied.\r\n", "Zugriff verweigert\r\n"},
    {ERROR_INVALID_HANDLE, "The handle is invalid.\r\n", "Das Handle ist ung\xC3\xBCltig.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command.\r\n",
     "Nicht gen\xC3\xBCgend Speicher verf\xC3\xBCgbar, um diesen Befehl zu verarbeiten.\r\n"},
    {ERROR_BAD_FORMAT, "An attempt was made to load a program with an incorrect format.\r\n",
     "Es wurde versucht, ein Programm mit einem falschen Format zu laden.\r\n"},
    {ERROR_INVALID_DATA, "The data is invalid.\r\n", "Die Daten sind unzul\xC3\xA4ssig.\r\n"},
    {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation.\r\n",
     "Nicht gen\xC3\xBCgend Speicher verf\xC3\xBCgbar, um diesen Vorgang abzuschlie\xC3\x9F" "en.\r\n"},
    {ERROR_INVALID_DRIVE, "The system cannot find the drive specified.\r\n",
     "Das System kann das angegebene Laufwerk nicht finden.\r\n"},
    {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive.\r\n",
     "Das System kann die Datei nicht auf ein anderes Laufwerk verschieben.\r\n"},
    {ERROR_NO_MORE_FILES, "There are no more files.\r\n", "Es sind keine weiteren Dateien vorhanden.\r\n"},
    {ERROR_WRITE_PROTECT, "The media is write protected.\r\n", "Das Medium ist schreibgesch\xC3\xBCtzt.\r\n"},
    {ERROR_NOT_READY, "The device is not ready.\r\n", "Das Ger\xC3\xA4t ist nicht bereit.\r\n"},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning.\r\n",
     "Ein an das System angeschlossenes Ger\xC3\xA4t funktioniert nicht.\r\n"},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process.\r\n",
     "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird.\r\n"},
    {ERROR_LOCK_VIOLATION,
     "The process cannot access the file because another process has locked a portion of the file.\r\n",
     "Der Prozess kann nicht auf die Datei zugreifen, da ein anderer Prozess einen Teil der Datei gesperrt hat.\r\n"},
    {ERROR_NOT_SUPPORTED, "The request is not supported.\r\n", "Die Anforderung wird nicht unterst\xC3\xBCtzt.\r\n"},
    {ERROR_BAD_NETPATH, "The network path was not found.\r\n", "Der Netzwerkpfad wurde nicht gefunden.\r\n"},
    {ERROR_DEV_NOT_EXIST, "The specified network resource or device is no longer available.\r\n",
     "Die angegebene Netzwerkressource bzw. das angegebene Ger\xC3\xA4t ist nicht mehr verf\xC3\xBCgbar.\r\n"},
    {ERROR_UNEXP_NET_ERR, "An unexpected network error occurred.\r\n", "Unerwarteter Netzwerkfehler.\r\n"},
    {ERROR_BAD_NET_NAME, "The network name cannot be found.\r\n", "Der Netzwerkname wurde nicht gefunden.\r\n"},
    {ERROR_FILE_EXISTS, "The file exists.\r\n", "Die Datei ist vorhanden.\r\n"},
    {ERROR_ALREADY_ASSIGNED, "The local device name is already in use.\r\n",
     "Der lokale Ger\xC3\xA4tename wird bereits verwendet.\r\n"},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n", "Falscher Parameter.\r\n"},
    {ERROR_BROKEN_PIPE, "The pipe has been ended.\r\n", "Die Pipe wurde beendet.\r\n"},
    {ERROR_BUFFER_OVERFLOW, "The file name is too long.\r\n", "Der Dateiname ist zu lang.\r\n"},
    {ERROR_DISK_FULL, "There is not enough space on the disk.\r\n",
     "Nicht gen\xC3\xBCgend Speicherplatz auf dem Datentr\xC3\xA4ger.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, "This function is not supported on this system.\r\n",
     "Diese Funktion wird von diesem System nicht unterst\xC3\xBCtzt.\r\n"},
    {ERROR_SEM_TIMEOUT, "The semaphore timeout period has expired.\r\n",
     "Das Zeitlimit f\xC3\xBCr die Semaphore wurde erreicht.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small.\r\n",
     "Der an einen Systemaufruf \xC3\xBC" "bergebene Datenbereich ist zu klein.\r\n"},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect.\r\n",
     "Die Syntax f\xC3\xBCr den Dateinamen, Verzeichnisnamen oder die Datentr\xC3\xA4gerbezeichnung ist falsch.\r\n"},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found.\r\n",
     "Das angegebene Modul wurde nicht gefunden.\r\n"},
    {ERROR_SEEK_ON_DEVICE, "The file pointer cannot be set on the specified device or file.\r\n",
     "Der Dateizeiger kann nicht auf dem angegebenen Ger\xC3\xA4t oder der Datei eingestellt werden.\r\n"},
    {ERROR_DIR_NOT_ROOT, "The directory is not a subdirectory of the root directory.\r\n",
     "Das Verzeichnis ist kein Unterverzeichnis des Stammverzeichnisses.\r\n"},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty.\r\n", "Das Verzeichnis ist nicht leer.\r\n"},
    {ERROR_NOT_LOCKED, "The segment is already unlocked.\r\n", "Das Segment ist bereits entsperrt.\r\n"},
    {ERROR_BAD_PATHNAME, "The specified path is invalid.\r\n", "Der angegebene Pfad ist ung\xC3\xBCltig.\r\n"},
    {ERROR_BUSY, "The requested resource is in use.\r\n", "Die angeforderte Ressource wird bereits verwendet.\r\n"},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists.\r\n",
     "Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long.\r\n",
     "Der Dateiname oder die Erweiterung ist zu lang.\r\n"},
    {ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved.\r\n",
     "Die Dateigr\xC3\xB6\xC3\x9F" "e \xC3\xBC" "berschreitet den zul\xC3\xA4ssigen Grenzwert und kann nicht gespeichert werden.\r\n"},
    {ERROR_DIRECTORY, "The directory name is invalid.\r\n", "Der Verzeichnisname ist ung\xC3\xBCltig.\r\n"},
    {ERROR_OPERATION_ABORTED, "The I/O operation has been aborted because of either a thread exit or an application request.\r\n",
     "Der E/A-Vorgang wurde wegen eines Threadendes oder einer Anwendungsanforderung abgebrochen.\r\n"},
    {ERROR_NO_MEDIA_IN_DRIVE, "No media in drive.\r\n", "Kein Medium im Laufwerk.\r\n"},
    {ERROR_IO_DEVICE, "The request could not be performed because of an I/O device error.\r\n",
     "Die Anforderung konnte wegen eines E/A-Ger\xC3\xA4te" "fehlers nicht ausgef\xC3\xBChrt werden.\r\n"},
    {ERROR_NO_ASSOCIATION, "No application is associated with the specified file for this operation.\r\n",
     "F\xC3\xBCr diesen Vorgang ist dieser Datei keine Anwendung zugeordnet.\r\n"},
    {ERROR_BAD_DEVICE, "The specified device name is invalid.\r\n", "Der angegebene Ger\xC3\xA4tename ist ung\xC3\xBCltig.\r\n"},
    {ERROR_CONNECTION_UNAVAIL, "The device is not currently connected but it is a remembered connection.\r\n",
     "Das Ger\xC3\xA4t ist zurzeit nicht verbunden, es handelt sich jedoch um eine gespeicherte Verbindung.\r\n"},
    {ERROR_DEVICE_ALREADY_REMEMBERED,
     "The local device name has a remembered connection to another network resource.\r\n",
     "Der lokale Ger\xC3\xA4tename besitzt eine gespeicherte Verbindung zu einer anderen Netzwerkressource.\r\n"},
    {ERROR_EXTENDED_ERROR, "An extended error has occurred.\r\n", "Ein erweiterter Fehler ist aufgetreten.\r\n"},
    {ERROR_NO_NETWORK, "The network is not present or not started.\r\n",
     "Das Netzwerk ist nicht vorhanden oder wurde nicht gestartet.\r\n"},
    {ERROR_CANCELLED, "The operation was canceled by the user.\r\n", "Der Vorgang wurde vom Benutzer abgebrochen.\r\n"},
    {ERROR_NO_SYSTEM_RESOURCES, "Insufficient system resources exist to complete the requested service.\r\n",
     "Nicht gen\xC3\xBCgend Systemressourcen, um den angeforderten Dienst auszuf\xC3\xBChren.\r\n"},
    {ERROR_RESOURCE_LANG_NOT_FOUND, "The specified resource language ID cannot be found in the image file.\r\n",
     "Die angegebene Ressourcensprachen-ID wurde in der Abbilddatei nicht gefunden.\r\n"},
    {ERROR_CANT_RESOLVE_FILENAME, "The name of the file cannot be resolved by the system.\r\n",
     "Der Name der Datei kann vom System nicht aufgel\xC3\xB6st werden.\r\n"},
    {ERROR_NOT_CONNECTED, "This network connection does not exist.\r\n", "Diese Netzwerkverbindung ist nicht vorhanden.\r\n"},
    {ERROR_OPEN_FILES, "There are open files or requests pending on this connection.\r\n",
     "\xC3\x9C" "ber diese Verbindung sind Dateien ge\xC3\xB6" "ffnet oder Anforderungen ausstehend.\r\n"},
    {ERROR_DEVICE_IN_USE, "The device is in use by an active process and cannot be disconnected.\r\n",
     "Das Ger\xC3\xA4t wird von einem aktiven Prozess verwendet und kann nicht getrennt werden.\r\n"},
};

// The binary search below gives wrong answers on an unsorted table, so a row added in the wrong
// place stops the build here instead of hiding messages at run time. The check compares with a
// strict "less", so two neighbouring rows with the same code pass it; the search would then find
// the first of them and the second would never be returned. A new code therefore needs a look for
// an existing row.
static_assert(std::is_sorted(std::begin(messages), std::end(messages),
                             [](const SystemMessage &a, const SystemMessage &b) { return a.code < b.code; }));

}  // namespace

// The result points into the table's own literals: the caller must neither free nor modify it, and
// may keep it for the life of the program. The line break at the end is part of the text, so a
// caller that wants to put the message inside a sentence has to cut it off. The thread's last
// error is neither read nor set here.
const char *systemMessage(DWORD code, MessageLanguage language) {
  // Finds the first row whose code is not below the wanted one, which need not be an exact match.
  // For 2 it passes over the rows 0 and 1 and stops at 2; for 7, which has no row, it stops at 8
  // (ERROR_NOT_ENOUGH_MEMORY), the next one up. The comparison takes a row on the left and a bare
  // code on the right, the order in which lower_bound passes them.
  auto found = std::lower_bound(std::begin(messages), std::end(messages), code,
                                [](const SystemMessage &message, DWORD wanted) { return message.code < wanted; });
  // The end test has to come first: a code above the last row leaves the iterator past the table,
  // where there is no row to read. The second test rejects the next higher row, so that 7 yields
  // null and not the text of 8.
  if (found == std::end(messages) || found->code != code) return nullptr;
  // German is the only value tested for, so a language added to the enumeration would get English
  // until it has a column and a case here.
  return language == MessageLanguage::German ? found->german : found->english;
}

}  // namespace kernel32
