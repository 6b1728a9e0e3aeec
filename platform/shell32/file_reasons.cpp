// Why an item of a file operation failed, in the words of the user's language.
#include <vector>

#include "kernel32/errors.h"
#include "shell32/file_engine.h"
#include "shell32/file_texts.h"

namespace shell32::fileops {
namespace {

// In the order of languageIndex.
const ReasonTexts reasons[] = {
    {"Access is denied.", "There is not enough free space on the disk.", "The name is not allowed here.",
     "The path is too long.", "The file cannot be found.", "The folder cannot be found.",
     "The source and the destination are the same file.", "The destination folder is inside the source folder.",
     "The root of a drive cannot be deleted or moved.", "A file with the name of the folder already exists.",
     "A folder with the name of the file already exists.", "It belongs to another drive and was left alone.",
     "It has been replaced by another entry since it was listed.", "An entry with this name already exists.",
     "The device reported an error while reading or writing.", "The medium is write-protected.",
     "The folder is not empty."},
    {"Zugriff verweigert.", "Auf dem Datenträger ist nicht genügend Speicherplatz frei.",
     "Dieser Name ist hier nicht zulässig.", "Der Pfad ist zu lang.", "Die Datei wurde nicht gefunden.",
     "Der Ordner wurde nicht gefunden.", "Quelle und Ziel sind dieselbe Datei.",
     "Der Zielordner liegt im Quellordner.", "Das Stammverzeichnis eines Laufwerks kann nicht gelöscht oder verschoben werden.",
     "Es gibt bereits eine Datei mit dem Namen des Ordners.", "Es gibt bereits einen Ordner mit dem Namen der Datei.",
     "Es gehört zu einem anderen Laufwerk und wurde nicht angetastet.",
     "Es wurde seit dem Auflisten durch einen anderen Eintrag ersetzt.", "Ein Eintrag mit diesem Namen ist bereits vorhanden.",
     "Das Gerät hat beim Lesen oder Schreiben einen Fehler gemeldet.", "Der Datenträger ist schreibgeschützt.",
     "Der Ordner ist nicht leer."},
    {"Accès refusé.", "L'espace libre sur le disque est insuffisant.", "Ce nom n'est pas autorisé ici.",
     "Le chemin d'accès est trop long.", "Le fichier est introuvable.", "Le dossier est introuvable.",
     "La source et la destination sont le même fichier.", "Le dossier de destination se trouve dans le dossier source.",
     "La racine d'un lecteur ne peut être ni supprimée ni déplacée.", "Un fichier portant le nom du dossier existe déjà.",
     "Un dossier portant le nom du fichier existe déjà.", "Il appartient à un autre lecteur et n'a pas été touché.",
     "Il a été remplacé par un autre élément depuis qu'il a été listé.", "Un élément portant ce nom existe déjà.",
     "Le périphérique a signalé une erreur de lecture ou d'écriture.", "Le support est protégé en écriture.",
     "Le dossier n'est pas vide."},
    {"Acceso denegado.", "No hay suficiente espacio libre en el disco.", "Este nombre no está permitido aquí.",
     "La ruta de acceso es demasiado larga.", "No se encuentra el archivo.", "No se encuentra la carpeta.",
     "El origen y el destino son el mismo archivo.", "La carpeta de destino está dentro de la carpeta de origen.",
     "La raíz de una unidad no se puede eliminar ni mover.", "Ya existe un archivo con el nombre de la carpeta.",
     "Ya existe una carpeta con el nombre del archivo.", "Pertenece a otra unidad y no se ha tocado.",
     "Ha sido reemplazado por otro elemento desde que se mostró en la lista.", "Ya existe un elemento con este nombre.",
     "El dispositivo ha notificado un error de lectura o escritura.", "El medio está protegido contra escritura.",
     "La carpeta no está vacía."},
    {"Accesso negato.", "Spazio libero su disco insufficiente.", "Questo nome non è consentito qui.",
     "Il percorso è troppo lungo.", "Impossibile trovare il file.", "Impossibile trovare la cartella.",
     "L'origine e la destinazione sono lo stesso file.", "La cartella di destinazione si trova nella cartella di origine.",
     "La radice di un'unità non può essere eliminata né spostata.", "Esiste già un file con il nome della cartella.",
     "Esiste già una cartella con il nome del file.", "Appartiene a un'altra unità ed è stato lasciato intatto.",
     "È stato sostituito da un altro elemento dopo essere stato elencato.", "Esiste già un elemento con questo nome.",
     "Il dispositivo ha segnalato un errore di lettura o scrittura.", "Il supporto è protetto da scrittura.",
     "La cartella non è vuota."},
    {"Toegang geweigerd.", "Er is onvoldoende vrije ruimte op de schijf.", "Deze naam is hier niet toegestaan.",
     "Het pad is te lang.", "Kan het bestand niet vinden.", "Kan de map niet vinden.",
     "De bron en het doel zijn hetzelfde bestand.", "De doelmap ligt in de bronmap.",
     "De hoofdmap van een station kan niet worden verwijderd of verplaatst.", "Er bestaat al een bestand met de naam van de map.",
     "Er bestaat al een map met de naam van het bestand.", "Het hoort bij een ander station en is ongemoeid gelaten.",
     "Het is sinds het tonen in de lijst door een ander item vervangen.", "Er bestaat al een item met deze naam.",
     "Het apparaat heeft een lees- of schrijffout gemeld.", "Het medium is tegen schrijven beveiligd.",
     "De map is niet leeg."},
    {"Acesso negado.", "Não há espaço livre suficiente no disco.", "Este nome não é permitido aqui.",
     "O caminho é muito longo.", "O arquivo não foi encontrado.", "A pasta não foi encontrada.",
     "A origem e o destino são o mesmo arquivo.", "A pasta de destino está dentro da pasta de origem.",
     "A raiz de uma unidade não pode ser excluída nem movida.", "Já existe um arquivo com o nome da pasta.",
     "Já existe uma pasta com o nome do arquivo.", "Pertence a outra unidade e não foi alterado.",
     "Foi substituído por outro item desde que foi listado.", "Já existe um item com este nome.",
     "O dispositivo relatou um erro de leitura ou gravação.", "A mídia está protegida contra gravação.",
     "A pasta não está vazia."},
    {"Acesso negado.", "Não existe espaço livre suficiente no disco.", "Este nome não é permitido aqui.",
     "O caminho é demasiado longo.", "Não foi possível encontrar o ficheiro.", "Não foi possível encontrar a pasta.",
     "A origem e o destino são o mesmo ficheiro.", "A pasta de destino está dentro da pasta de origem.",
     "A raiz de uma unidade não pode ser eliminada nem movida.", "Já existe um ficheiro com o nome da pasta.",
     "Já existe uma pasta com o nome do ficheiro.", "Pertence a outra unidade e não foi alterado.",
     "Foi substituído por outro item depois de ter sido listado.", "Já existe um item com este nome.",
     "O dispositivo comunicou um erro de leitura ou escrita.", "O suporte está protegido contra escrita.",
     "A pasta não está vazia."},
    {"Přístup byl odepřen.", "Na disku není dost volného místa.", "Tento název zde není povolen.",
     "Cesta je příliš dlouhá.", "Soubor nebyl nalezen.", "Složka nebyla nalezena.",
     "Zdroj a cíl jsou tentýž soubor.", "Cílová složka leží uvnitř zdrojové složky.",
     "Kořenovou složku jednotky nelze odstranit ani přesunout.", "Soubor s názvem této složky již existuje.",
     "Složka s názvem tohoto souboru již existuje.", "Patří k jiné jednotce, a proto zůstal nedotčen.",
     "Od vypsání byl nahrazen jinou položkou.", "Položka s tímto názvem již existuje.",
     "Zařízení ohlásilo chybu při čtení nebo zápisu.", "Médium je chráněno proti zápisu.",
     "Složka není prázdná."},
    {"A hozzáférés megtagadva.", "Nincs elég szabad hely a lemezen.", "Ez a név itt nem használható.",
     "Az elérési út túl hosszú.", "A fájl nem található.", "A mappa nem található.",
     "A forrás és a cél ugyanaz a fájl.", "A célmappa a forrásmappán belül van.",
     "Meghajtó gyökérmappája nem törölhető és nem helyezhető át.", "Már létezik a mappa nevével egyező nevű fájl.",
     "Már létezik a fájl nevével egyező nevű mappa.", "Másik meghajtóhoz tartozik, ezért érintetlen maradt.",
     "A listázás óta egy másik elem került a helyére.", "Már létezik ilyen nevű elem.",
     "Az eszköz olvasási vagy írási hibát jelzett.", "Az adathordozó írásvédett.",
     "A mappa nem üres."},
    {"Odmowa dostępu.", "Na dysku brakuje wolnego miejsca.", "Ta nazwa jest tu niedozwolona.",
     "Ścieżka jest za długa.", "Nie można odnaleźć pliku.", "Nie można odnaleźć folderu.",
     "Źródło i miejsce docelowe to ten sam plik.", "Folder docelowy znajduje się w folderze źródłowym.",
     "Katalogu głównego dysku nie można usunąć ani przenieść.", "Istnieje już plik o nazwie tego folderu.",
     "Istnieje już folder o nazwie tego pliku.", "Należy do innego dysku i pozostał nietknięty.",
     "Od czasu wyświetlenia na liście został zastąpiony innym elementem.", "Element o tej nazwie już istnieje.",
     "Urządzenie zgłosiło błąd odczytu lub zapisu.", "Nośnik jest zabezpieczony przed zapisem.",
     "Folder nie jest pusty."},
    {"Отказано в доступе.", "На диске недостаточно свободного места.", "Такое имя здесь недопустимо.",
     "Слишком длинный путь.", "Не удаётся найти файл.", "Не удаётся найти папку.",
     "Источник и назначение — один и тот же файл.", "Папка назначения находится внутри исходной папки.",
     "Корневую папку диска нельзя удалить или переместить.", "Файл с именем этой папки уже существует.",
     "Папка с именем этого файла уже существует.", "Он находится на другом диске и не был затронут.",
     "С момента вывода списка он был заменён другим элементом.", "Элемент с таким именем уже существует.",
     "Устройство сообщило об ошибке чтения или записи.", "Носитель защищён от записи.",
     "Папка не пуста."},
    {"Åtkomst nekad.", "Det finns inte tillräckligt med ledigt utrymme på disken.", "Namnet är inte tillåtet här.",
     "Sökvägen är för lång.", "Det går inte att hitta filen.", "Det går inte att hitta mappen.",
     "Källan och målet är samma fil.", "Målmappen ligger i källmappen.",
     "Roten på en enhet kan inte tas bort eller flyttas.", "Det finns redan en fil med mappens namn.",
     "Det finns redan en mapp med filens namn.", "Det hör till en annan enhet och lämnades orört.",
     "Det har ersatts av ett annat objekt sedan det listades.", "Det finns redan ett objekt med det här namnet.",
     "Enheten rapporterade ett läs- eller skrivfel.", "Mediet är skrivskyddat.",
     "Mappen är inte tom."},
    {"Dostop je zavrnjen.", "Na disku ni dovolj prostega prostora.", "To ime tukaj ni dovoljeno.",
     "Pot je predolga.", "Datoteke ni mogoče najti.", "Mape ni mogoče najti.",
     "Vir in cilj sta ista datoteka.", "Ciljna mapa je znotraj izvorne mape.",
     "Korenske mape pogona ni mogoče izbrisati ali premakniti.", "Datoteka z imenom te mape že obstaja.",
     "Mapa z imenom te datoteke že obstaja.", "Spada k drugemu pogonu, zato je ostal nedotaknjen.",
     "Od prikaza na seznamu ga je zamenjal drug element.", "Element s tem imenom že obstaja.",
     "Naprava je sporočila napako pri branju ali pisanju.", "Nosilec je zaščiten pred pisanjem.",
     "Mapa ni prazna."},
    {"拒绝访问。", "磁盘上没有足够的可用空间。", "此处不允许使用该名称。",
     "路径太长。", "找不到该文件。", "找不到该文件夹。",
     "源和目标是同一个文件。", "目标文件夹位于源文件夹之内。",
     "无法删除或移动驱动器的根文件夹。", "已存在与该文件夹同名的文件。",
     "已存在与该文件同名的文件夹。", "它属于另一个驱动器，因此未作改动。",
     "自列出以来，它已被另一个项目替换。", "已存在同名的项目。",
     "设备报告了读取或写入错误。", "介质处于写保护状态。",
     "文件夹不为空。"},
};

}  // namespace

// Picks the row by position alone: languageIndex must give an index inside the table, and its
// numbering must match the order of the rows. The texts within a row are matched to the fields of
// ReasonTexts by position too, so a new reason has to be inserted at the same place in every
// language. The table lives as long as the program, so the returned reference may be kept.
const ReasonTexts &reasonTexts(LANGID language) { return reasons[languageIndex(language)]; }

// Tries three sources in turn: the engine's own sentence for the code, the system's message for
// it, and at last the bare number, so the result is never empty. Win32 codes and the shell's DE_
// codes arrive in the same DWORD and share one switch, which works only while no two labels have
// the same value.
std::string failureReason(DWORD code, LANGID language) {
  // The same language chooses the row here and the system message further down, so both kinds of
  // reason match where the system has that language.
  const ReasonTexts &r = reasonTexts(language);
  switch (code) {
    // A file that another program holds open (32) reads the same to the user as one whose
    // permissions forbid the act (5).
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return r.accessDenied;
    // Both codes mean a full disk, 112 and 39; without the second label, 39 would fall through to
    // the system's wording and the same condition would read in two ways.
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return r.diskFull;
    // Code 123, for a name whose characters or form are refused, which is a different matter from
    // a valid name that does not exist.
    case ERROR_INVALID_NAME: return r.invalidName;
    // ERROR_BUFFER_OVERFLOW (111) is the Win32 code for a file name that is too long, not for a
    // memory error, so it belongs with 206.
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return r.pathTooLong;
    // Also what a wildcard without a match ends up as: addSources gives such a pattern
    // ERROR_FILE_NOT_FOUND, so "*.txt" in a folder without text files reads as a missing file.
    case ERROR_FILE_NOT_FOUND: return r.notFound;
    // ERROR_DIRECTORY (267) reports a path that is not usable as a folder; to the user that is the
    // same as a folder that cannot be found.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return r.pathNotFound;
    // The DE_ codes reuse numbers that Win32 gives to unrelated errors: DE_SAMEFILE is 0x71, or
    // 113, which the system describes as having no more search handles. They must be caught here,
    // because the system lookup below would return the wrong sentence.
    case DE_SAMEFILE: return r.sameFile;
    // For a destination that lies below its own source, as when C:\a is copied to C:\a\b.
    case DE_DESTSUBTREE: return r.destinationInside;
    // Set by addSources when a source is the root of a drive and the verb is anything but a copy.
    case DE_ROOTDIR: return r.rootFolder;
    // A folder was to go where a file of that name stands. The next case is the reverse, and the
    // two texts must not be swapped, since each says which kind of entry is in the way.
    case DE_FLDDESTISFILE: return r.folderOntoFile;
    case DE_FILEDESTISFLD: return r.fileOntoFolder;
    // The sentence speaks of an item that was left alone because it lies on another drive; the
    // system's own text for code 17 would not tell the user that the item is untouched.
    case ERROR_NOT_SAME_DEVICE: return r.otherFileSystem;
    // codeOfErrno turns ESTALE into this code for an entry that is no longer the one the run
    // started with, hence a text about replacement instead of the system's wording for 1006.
    case ERROR_FILE_INVALID: return r.entryChanged;
    // 183 and 80 both say that the name is taken. Unlike the two DE_ cases above, this text does
    // not say whether a file or a folder holds it.
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return r.alreadyExists;
    // Four codes for a failing device share one text: 1117 for the device itself, 29 and 30 for a
    // failed write and read, 23 for a checksum that does not match. The sentence names both
    // reading and writing because it has to fit all four.
    case ERROR_IO_DEVICE:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_CRC: return r.ioError;
    // Concerns the whole medium (19), so it is kept apart from the access denied text, which is
    // about a single item.
    case ERROR_WRITE_PROTECT: return r.writeProtected;
    // Code 145, when a folder still has entries at the moment it is to be removed.
    case ERROR_DIR_NOT_EMPTY: return r.notEmpty;
    // Every other case returns, so the code below runs only for codes without a sentence in the
    // table.
    default: break;
  }
  // Room for one message. FormatMessageA does not cut a longer one but fails and returns 0, so an
  // oversized text leads on to the next attempt and finally to the bare number. As char is one
  // byte, sizeof is also the count of characters the call expects.
  char text[512];
  // No arguments are passed, so inserts must be ignored: a system message may contain placeholders
  // such as %1, which then stay in the text as they are instead of being looked up in a null
  // argument list.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, language, text,
                                sizeof text, nullptr);
  // With a specific language the system looks for that one only and fails if it lacks it. Language
  // 0 lets it search its own order of languages, so the user gets a message in another language
  // rather than just a number.
  if (!length) length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                       sizeof text, nullptr);
  // Built from the returned length, so when both calls fail the string is empty and the unset
  // buffer is not read. System messages end in a line break, "\r\n"; the loop takes off both
  // characters, and any further ones, so that the reason can stand within a longer text. Breaks
  // inside the message are kept.
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  // Reached with an empty reason when neither call found a text, or when the text was nothing but
  // line breaks. The number is written in decimal and unsigned: 0x80070005 becomes "Error
  // 2147942405." The word is English in every language.
  return reason.empty() ? "Error " + std::to_string(code) + "." : reason;
}

}  // namespace shell32::fileops
