/*
 * Picks the wording of file operation dialogs for a language id and fills names, counts and
 * reasons into it. A language id is first reduced to a row number by languageIndex, and
 * operationTexts returns that row of the constant table above it. Rows are tied to languages by
 * position alone, and strings to their fields by their order in OperationTexts, so the table, the
 * struct and the switch have to change together. A row's patterns carry "%s" marks, which filled
 * replaces in a separate step. Nothing here changes after start-up, so the functions share no
 * mutable state and need no order of calls.
 */
#include "shell32/file_texts.h"

namespace shell32::fileops {
namespace {

// In the order of languageIndex.
const OperationTexts texts[] = {
    {"Copying...", "Moving...", "Deleting...", "Moving to the Trash...",
     "Cancel", "&Yes", "Yes to &All", "&No", "&Retry", "&Skip",
     "Confirm File Delete", "Confirm Folder Delete", "Confirm Multiple File Delete",
     "Are you sure you want to delete '%s'?",
     "Are you sure you want to remove the folder '%s' and all its contents?",
     "Are you sure you want to delete these %s items?",
     "Are you sure you want to move '%s' to the Trash?",
     "Are you sure you want to move these %s items to the Trash?",
     "Confirm File Replace",
     "Confirm Folder Replace",
     "This folder already contains a folder named '%s'.\n\nIf files in the existing folder have the same names as "
     "files in the folder you are moving or copying, you will be asked before any of them is replaced. Do you still "
     "want to move or copy the folder?",
     "Error Copying File or Folder", "Error Moving File or Folder", "Error Deleting File or Folder",
     "Error Renaming File or Folder",
     "Cannot copy '%s': %s", "Cannot move '%s': %s", "Cannot delete '%s': %s", "Cannot rename '%s': %s"},
    {"Kopieren...", "Verschieben...", "Löschen...", "In den Papierkorb verschieben...",
     "Abbrechen", "&Ja", "Ja, &alle", "&Nein", "&Wiederholen", "Ü&berspringen",
     "Löschen der Datei bestätigen", "Löschen des Ordners bestätigen", "Löschen mehrerer Dateien bestätigen",
     "Möchten Sie „%s“ wirklich löschen?",
     "Möchten Sie den Ordner „%s“ und seinen gesamten Inhalt wirklich entfernen?",
     "Möchten Sie diese %s Elemente wirklich löschen?",
     "Möchten Sie „%s“ wirklich in den Papierkorb verschieben?",
     "Möchten Sie diese %s Elemente wirklich in den Papierkorb verschieben?",
     "Ersetzen der Datei bestätigen",
     "Ersetzen des Ordners bestätigen",
     "Dieser Ordner enthält bereits einen Ordner namens „%s“.\n\nHaben Dateien im vorhandenen Ordner denselben Namen "
     "wie Dateien im Ordner, den Sie verschieben oder kopieren, werden Sie gefragt, bevor eine davon ersetzt wird. "
     "Möchten Sie den Ordner trotzdem verschieben oder kopieren?",
     "Fehler beim Kopieren der Datei oder des Ordners", "Fehler beim Verschieben der Datei oder des Ordners",
     "Fehler beim Löschen der Datei oder des Ordners", "Fehler beim Umbenennen der Datei oder des Ordners",
     "„%s“ kann nicht kopiert werden: %s", "„%s“ kann nicht verschoben werden: %s",
     "„%s“ kann nicht gelöscht werden: %s", "„%s“ kann nicht umbenannt werden: %s"},
    {"Copie en cours...", "Déplacement en cours...", "Suppression en cours...", "Déplacement vers la corbeille...",
     "Annuler", "&Oui", "Oui pour &tout", "&Non", "&Réessayer", "&Ignorer",
     "Confirmer la suppression du fichier", "Confirmer la suppression du dossier",
     "Confirmer la suppression de plusieurs fichiers",
     "Voulez-vous vraiment supprimer « %s » ?",
     "Voulez-vous vraiment supprimer le dossier « %s » et tout son contenu ?",
     "Voulez-vous vraiment supprimer ces %s éléments ?",
     "Voulez-vous vraiment déplacer « %s » vers la corbeille ?",
     "Voulez-vous vraiment déplacer ces %s éléments vers la corbeille ?",
     "Confirmer le remplacement du fichier",
     "Confirmer le remplacement du dossier",
     "Ce dossier contient déjà un dossier nommé « %s ».\n\nSi des fichiers du dossier existant portent le même nom que "
     "des fichiers du dossier que vous déplacez ou copiez, la question vous sera posée avant tout remplacement. "
     "Voulez-vous quand même déplacer ou copier le dossier ?",
     "Erreur lors de la copie du fichier ou du dossier", "Erreur lors du déplacement du fichier ou du dossier",
     "Erreur lors de la suppression du fichier ou du dossier", "Erreur lors du changement de nom du fichier ou du dossier",
     "Impossible de copier « %s » : %s", "Impossible de déplacer « %s » : %s", "Impossible de supprimer « %s » : %s",
     "Impossible de renommer « %s » : %s"},
    {"Copiando...", "Moviendo...", "Eliminando...", "Moviendo a la papelera...",
     "Cancelar", "&Sí", "Sí a &todo", "&No", "&Reintentar", "&Omitir",
     "Confirmar la eliminación del archivo", "Confirmar la eliminación de la carpeta",
     "Confirmar la eliminación de varios archivos",
     "¿Está seguro de que desea eliminar «%s»?",
     "¿Está seguro de que desea quitar la carpeta «%s» y todo su contenido?",
     "¿Está seguro de que desea eliminar estos %s elementos?",
     "¿Está seguro de que desea mover «%s» a la papelera?",
     "¿Está seguro de que desea mover estos %s elementos a la papelera?",
     "Confirmar el reemplazo del archivo",
     "Confirmar el reemplazo de la carpeta",
     "Esta carpeta ya contiene una carpeta llamada «%s».\n\nSi hay archivos en la carpeta existente con el mismo "
     "nombre que archivos de la carpeta que está moviendo o copiando, se le preguntará antes de reemplazar cualquiera "
     "de ellos. ¿Desea mover o copiar la carpeta de todos modos?",
     "Error al copiar el archivo o la carpeta", "Error al mover el archivo o la carpeta",
     "Error al eliminar el archivo o la carpeta", "Error al cambiar el nombre del archivo o la carpeta",
     "No se puede copiar «%s»: %s", "No se puede mover «%s»: %s", "No se puede eliminar «%s»: %s",
     "No se puede cambiar el nombre de «%s»: %s"},
    {"Copia in corso...", "Spostamento in corso...", "Eliminazione in corso...", "Spostamento nel cestino...",
     "Annulla", "&Sì", "Sì a &tutti", "&No", "&Riprova", "&Salta",
     "Conferma eliminazione file", "Conferma eliminazione cartella", "Conferma eliminazione di più file",
     "Eliminare \"%s\"?",
     "Rimuovere la cartella \"%s\" e tutto il suo contenuto?",
     "Eliminare questi %s elementi?",
     "Spostare \"%s\" nel cestino?",
     "Spostare questi %s elementi nel cestino?",
     "Conferma sostituzione file",
     "Conferma sostituzione cartella",
     "Questa cartella contiene già una cartella denominata \"%s\".\n\nSe nella cartella esistente ci sono file con lo "
     "stesso nome di file della cartella che si sta spostando o copiando, verrà chiesta conferma prima di sostituirli. "
     "Spostare o copiare comunque la cartella?",
     "Errore durante la copia del file o della cartella", "Errore durante lo spostamento del file o della cartella",
     "Errore durante l'eliminazione del file o della cartella", "Errore durante la ridenominazione del file o della cartella",
     "Impossibile copiare \"%s\": %s", "Impossibile spostare \"%s\": %s", "Impossibile eliminare \"%s\": %s",
     "Impossibile rinominare \"%s\": %s"},
    {"Bezig met kopiëren...", "Bezig met verplaatsen...", "Bezig met verwijderen...", "Bezig met verplaatsen naar de prullenbak...",
     "Annuleren", "&Ja", "Ja op &alles", "&Nee", "&Opnieuw", "Over&slaan",
     "Verwijderen van bestand bevestigen", "Verwijderen van map bevestigen", "Verwijderen van meerdere bestanden bevestigen",
     "Weet u zeker dat u '%s' wilt verwijderen?",
     "Weet u zeker dat u de map '%s' met de volledige inhoud wilt verwijderen?",
     "Weet u zeker dat u deze %s items wilt verwijderen?",
     "Weet u zeker dat u '%s' naar de prullenbak wilt verplaatsen?",
     "Weet u zeker dat u deze %s items naar de prullenbak wilt verplaatsen?",
     "Vervangen van bestand bevestigen",
     "Vervangen van map bevestigen",
     "Deze map bevat al een map met de naam '%s'.\n\nAls bestanden in de bestaande map dezelfde naam hebben als "
     "bestanden in de map die u verplaatst of kopieert, wordt u gevraagd voordat een ervan wordt vervangen. Wilt u "
     "de map toch verplaatsen of kopiëren?",
     "Fout bij het kopiëren van het bestand of de map", "Fout bij het verplaatsen van het bestand of de map",
     "Fout bij het verwijderen van het bestand of de map", "Fout bij het wijzigen van de naam van het bestand of de map",
     "Kan '%s' niet kopiëren: %s", "Kan '%s' niet verplaatsen: %s", "Kan '%s' niet verwijderen: %s",
     "Kan de naam van '%s' niet wijzigen: %s"},
    {"Copiando...", "Movendo...", "Excluindo...", "Movendo para a Lixeira...",
     "Cancelar", "&Sim", "Sim para &todos", "&Não", "&Repetir", "&Ignorar",
     "Confirmar exclusão de arquivo", "Confirmar exclusão de pasta", "Confirmar exclusão de vários arquivos",
     "Tem certeza de que deseja excluir '%s'?",
     "Tem certeza de que deseja remover a pasta '%s' e todo o seu conteúdo?",
     "Tem certeza de que deseja excluir estes %s itens?",
     "Tem certeza de que deseja mover '%s' para a Lixeira?",
     "Tem certeza de que deseja mover estes %s itens para a Lixeira?",
     "Confirmar substituição de arquivo",
     "Confirmar substituição de pasta",
     "Esta pasta já contém uma pasta chamada '%s'.\n\nSe houver arquivos na pasta existente com os mesmos nomes de "
     "arquivos da pasta que você está movendo ou copiando, você será consultado antes que qualquer um deles seja "
     "substituído. Deseja mover ou copiar a pasta mesmo assim?",
     "Erro ao copiar arquivo ou pasta", "Erro ao mover arquivo ou pasta", "Erro ao excluir arquivo ou pasta",
     "Erro ao renomear arquivo ou pasta",
     "Não é possível copiar '%s': %s", "Não é possível mover '%s': %s", "Não é possível excluir '%s': %s",
     "Não é possível renomear '%s': %s"},
    {"A copiar...", "A mover...", "A eliminar...", "A mover para a Reciclagem...",
     "Cancelar", "&Sim", "Sim para &todos", "&Não", "&Repetir", "&Ignorar",
     "Confirmar eliminação de ficheiro", "Confirmar eliminação de pasta", "Confirmar eliminação de vários ficheiros",
     "Tem a certeza de que pretende eliminar '%s'?",
     "Tem a certeza de que pretende remover a pasta '%s' e todo o seu conteúdo?",
     "Tem a certeza de que pretende eliminar estes %s itens?",
     "Tem a certeza de que pretende mover '%s' para a Reciclagem?",
     "Tem a certeza de que pretende mover estes %s itens para a Reciclagem?",
     "Confirmar substituição de ficheiro",
     "Confirmar substituição de pasta",
     "Esta pasta já contém uma pasta com o nome '%s'.\n\nSe a pasta existente tiver ficheiros com os mesmos nomes "
     "de ficheiros da pasta que está a mover ou a copiar, ser-lhe-á perguntado antes de qualquer um deles ser "
     "substituído. Pretende mover ou copiar a pasta mesmo assim?",
     "Erro ao copiar ficheiro ou pasta", "Erro ao mover ficheiro ou pasta", "Erro ao eliminar ficheiro ou pasta",
     "Erro ao mudar o nome do ficheiro ou pasta",
     "Não é possível copiar '%s': %s", "Não é possível mover '%s': %s", "Não é possível eliminar '%s': %s",
     "Não é possível mudar o nome de '%s': %s"},
    {"Kopírování...", "Přesouvání...", "Odstraňování...", "Přesouvání do koše...",
     "Storno", "&Ano", "Ano – &všem", "&Ne", "&Opakovat", "&Přeskočit",
     "Potvrzení odstranění souboru", "Potvrzení odstranění složky", "Potvrzení odstranění více souborů",
     "Opravdu chcete odstranit „%s“?",
     "Opravdu chcete odebrat složku „%s“ a celý její obsah?",
     "Opravdu chcete odstranit tyto položky (%s)?",
     "Opravdu chcete přesunout „%s“ do koše?",
     "Opravdu chcete přesunout tyto položky (%s) do koše?",
     "Potvrzení nahrazení souboru",
     "Potvrzení nahrazení složky",
     "Tato složka již obsahuje složku s názvem „%s“.\n\nPokud mají soubory v existující složce stejné názvy jako "
     "soubory ve složce, kterou přesouváte nebo kopírujete, budete před nahrazením kteréhokoli z nich dotázáni. "
     "Chcete složku přesto přesunout nebo zkopírovat?",
     "Chyba při kopírování souboru nebo složky", "Chyba při přesouvání souboru nebo složky",
     "Chyba při odstraňování souboru nebo složky", "Chyba při přejmenování souboru nebo složky",
     "Nelze kopírovat „%s“: %s", "Nelze přesunout „%s“: %s", "Nelze odstranit „%s“: %s",
     "Nelze přejmenovat „%s“: %s"},
    {"Másolás...", "Áthelyezés...", "Törlés...", "Áthelyezés a Lomtárba...",
     "Mégse", "&Igen", "Igen, &mindre", "&Nem", "Ú&jra", "&Kihagyás",
     "Fájl törlésének megerősítése", "Mappa törlésének megerősítése", "Több fájl törlésének megerősítése",
     "Biztosan törli a következőt: „%s”?",
     "Biztosan eltávolítja a(z) „%s” mappát és annak teljes tartalmát?",
     "Biztosan törli ezt a(z) %s elemet?",
     "Biztosan áthelyezi a Lomtárba a következőt: „%s”?",
     "Biztosan áthelyezi a Lomtárba ezt a(z) %s elemet?",
     "Fájl cseréjének megerősítése",
     "Mappa cseréjének megerősítése",
     "Ebben a mappában már van „%s” nevű mappa.\n\nHa a meglévő mappában vannak olyan fájlok, amelyeknek ugyanaz a "
     "neve, mint az áthelyezett vagy másolt mappa fájljainak, bármelyik cseréje előtt megkérdezzük. Mindenképpen "
     "áthelyezi vagy átmásolja a mappát?",
     "Hiba a fájl vagy mappa másolásakor", "Hiba a fájl vagy mappa áthelyezésekor", "Hiba a fájl vagy mappa törlésekor",
     "Hiba a fájl vagy mappa átnevezésekor",
     "A(z) „%s” nem másolható: %s", "A(z) „%s” nem helyezhető át: %s", "A(z) „%s” nem törölhető: %s",
     "A(z) „%s” nem nevezhető át: %s"},
    {"Kopiowanie...", "Przenoszenie...", "Usuwanie...", "Przenoszenie do kosza...",
     "Anuluj", "&Tak", "Tak na &wszystkie", "&Nie", "&Ponów", "&Pomiń",
     "Potwierdzanie usunięcia pliku", "Potwierdzanie usunięcia folderu", "Potwierdzanie usunięcia wielu plików",
     "Czy na pewno chcesz usunąć „%s”?",
     "Czy na pewno chcesz usunąć folder „%s” wraz z całą zawartością?",
     "Czy na pewno chcesz usunąć te elementy (%s)?",
     "Czy na pewno chcesz przenieść „%s” do kosza?",
     "Czy na pewno chcesz przenieść te elementy (%s) do kosza?",
     "Potwierdzanie zamiany pliku",
     "Potwierdzanie zamiany folderu",
     "Ten folder zawiera już folder o nazwie „%s”.\n\nJeśli pliki w istniejącym folderze mają takie same nazwy jak "
     "pliki w przenoszonym lub kopiowanym folderze, przed zamianą któregokolwiek z nich pojawi się pytanie. Czy mimo "
     "to chcesz przenieść lub skopiować folder?",
     "Błąd podczas kopiowania pliku lub folderu", "Błąd podczas przenoszenia pliku lub folderu",
     "Błąd podczas usuwania pliku lub folderu", "Błąd podczas zmiany nazwy pliku lub folderu",
     "Nie można skopiować „%s”: %s", "Nie można przenieść „%s”: %s", "Nie można usunąć „%s”: %s",
     "Nie można zmienić nazwy „%s”: %s"},
    {"Копирование...", "Перемещение...", "Удаление...", "Перемещение в корзину...",
     "Отмена", "&Да", "Да для &всех", "&Нет", "&Повторить", "Пр&опустить",
     "Подтверждение удаления файла", "Подтверждение удаления папки", "Подтверждение удаления группы файлов",
     "Вы действительно хотите удалить «%s»?",
     "Вы действительно хотите удалить папку «%s» со всем её содержимым?",
     "Вы действительно хотите удалить эти элементы (%s)?",
     "Вы действительно хотите переместить «%s» в корзину?",
     "Вы действительно хотите переместить эти элементы (%s) в корзину?",
     "Подтверждение замены файла",
     "Подтверждение замены папки",
     "В этой папке уже есть папка с именем «%s».\n\nЕсли в существующей папке есть файлы с такими же именами, как у "
     "файлов перемещаемой или копируемой папки, перед заменой любого из них будет задан вопрос. Всё равно "
     "переместить или скопировать папку?",
     "Ошибка при копировании файла или папки", "Ошибка при перемещении файла или папки",
     "Ошибка при удалении файла или папки", "Ошибка при переименовании файла или папки",
     "Не удаётся скопировать «%s»: %s", "Не удаётся переместить «%s»: %s", "Не удаётся удалить «%s»: %s",
     "Не удаётся переименовать «%s»: %s"},
    {"Kopierar...", "Flyttar...", "Tar bort...", "Flyttar till papperskorgen...",
     "Avbryt", "&Ja", "Ja till &alla", "&Nej", "&Försök igen", "&Hoppa över",
     "Bekräfta borttagning av fil", "Bekräfta borttagning av mapp", "Bekräfta borttagning av flera filer",
     "Vill du verkligen ta bort \"%s\"?",
     "Vill du verkligen ta bort mappen \"%s\" och allt dess innehåll?",
     "Vill du verkligen ta bort dessa %s objekt?",
     "Vill du verkligen flytta \"%s\" till papperskorgen?",
     "Vill du verkligen flytta dessa %s objekt till papperskorgen?",
     "Bekräfta ersättning av fil",
     "Bekräfta ersättning av mapp",
     "Den här mappen innehåller redan en mapp med namnet \"%s\".\n\nOm filer i den befintliga mappen har samma namn "
     "som filer i mappen du flyttar eller kopierar får du frågan innan någon av dem ersätts. Vill du ändå flytta "
     "eller kopiera mappen?",
     "Fel vid kopiering av fil eller mapp", "Fel vid flyttning av fil eller mapp", "Fel vid borttagning av fil eller mapp",
     "Fel vid namnbyte av fil eller mapp",
     "Det går inte att kopiera \"%s\": %s", "Det går inte att flytta \"%s\": %s", "Det går inte att ta bort \"%s\": %s",
     "Det går inte att byta namn på \"%s\": %s"},
    {"Kopiranje ...", "Premikanje ...", "Brisanje ...", "Premikanje v koš ...",
     "Prekliči", "&Da", "Da za &vse", "&Ne", "&Poskusi znova", "P&reskoči",
     "Potrditev brisanja datoteke", "Potrditev brisanja mape", "Potrditev brisanja več datotek",
     "Ali ste prepričani, da želite izbrisati »%s«?",
     "Ali ste prepričani, da želite odstraniti mapo »%s« in vso njeno vsebino?",
     "Ali ste prepričani, da želite izbrisati te elemente (%s)?",
     "Ali ste prepričani, da želite premakniti »%s« v koš?",
     "Ali ste prepričani, da želite premakniti te elemente (%s) v koš?",
     "Potrditev zamenjave datoteke",
     "Potrditev zamenjave mape",
     "Ta mapa že vsebuje mapo z imenom »%s«.\n\nČe imajo datoteke v obstoječi mapi enaka imena kot datoteke v mapi, "
     "ki jo premikate ali kopirate, boste pred zamenjavo katere koli od njih vprašani. Ali želite mapo kljub temu "
     "premakniti ali kopirati?",
     "Napaka pri kopiranju datoteke ali mape", "Napaka pri premikanju datoteke ali mape",
     "Napaka pri brisanju datoteke ali mape", "Napaka pri preimenovanju datoteke ali mape",
     "»%s« ni mogoče kopirati: %s", "»%s« ni mogoče premakniti: %s", "»%s« ni mogoče izbrisati: %s",
     "»%s« ni mogoče preimenovati: %s"},
    {"正在复制...", "正在移动...", "正在删除...", "正在移到回收站...",
     "取消", "是(&Y)", "全部是(&A)", "否(&N)", "重试(&R)", "跳过(&S)",
     "确认删除文件", "确认删除文件夹", "确认删除多个文件",
     "确实要删除“%s”吗？",
     "确实要删除文件夹“%s”及其全部内容吗？",
     "确实要删除这 %s 项吗？",
     "确实要将“%s”移到回收站吗？",
     "确实要将这 %s 项移到回收站吗？",
     "确认替换文件",
     "确认替换文件夹",
     "此文件夹中已有名为“%s”的文件夹。\n\n如果现有文件夹中的文件与正在移动或复制的文件夹中的文件同名，"
     "在替换其中任何一个之前都会询问您。仍要移动或复制此文件夹吗？",
     "复制文件或文件夹时出错", "移动文件或文件夹时出错", "删除文件或文件夹时出错", "重命名文件或文件夹时出错",
     "无法复制“%s”：%s", "无法移动“%s”：%s", "无法删除“%s”：%s", "无法重命名“%s”：%s"},
};

}  // namespace

// Maps the primary language alone, except for Portuguese, where the sublanguage decides between
// two rows. The result is always 0 to 14, matching the fifteen rows of texts, which is why
// operationTexts can index without a bounds check. The header offers these numbers for use with
// its tables generally, so renumbering a language here means reordering every table laid out in
// this order. A number returned without a row behind it would read past the end of the array.
size_t languageIndex(LANGID language) {
  // PRIMARYLANGID keeps the low ten bits of the id and drops the regional part above them.
  // Austrian German, 0x0C07, becomes 0x07 just as 0x0407 does, so regional variants need no cases
  // of their own.
  switch (PRIMARYLANGID(language)) {
    // Numbering starts at 1 because row 0 is English, which has no case and is reached through the
    // default.
    case LANG_GERMAN: return 1;
    case LANG_FRENCH: return 2;
    // Regional forms share one wording: 0x040A for Spain and 0x080A for Mexico both have the
    // primary id 0x0A and give 3.
    case LANG_SPANISH: return 3;
    case LANG_ITALIAN: return 4;
    case LANG_DUTCH: return 5;
    // The one language with two rows, since the wordings differ throughout, for example "arquivo"
    // in row 6 against "ficheiro" in row 7. The sublanguage sits above the low ten bits: 0x0416
    // gives 1, which is Brazilian, so 6; 0x0816 gives 2, so 7. Anything other than Brazilian takes
    // the European row, including a bare 0x0016 with sublanguage 0.
    case LANG_PORTUGUESE: return SUBLANGID(language) == SUBLANG_PORTUGUESE_BRAZILIAN ? 6 : 7;
    case LANG_CZECH: return 8;
    case LANG_HUNGARIAN: return 9;
    case LANG_POLISH: return 10;
    case LANG_RUSSIAN: return 11;
    case LANG_SWEDISH: return 12;
    // Slovenian is not to be confused with Slovak, which has its own primary id, no case here, and
    // therefore gets English.
    case LANG_SLOVENIAN: return 13;
    // Row 14 is written in simplified characters, and it serves every Chinese sublanguage: 0x0804
    // and 0x0404 both reduce to 0x04 and land here. This is also the last row, so a further
    // language would take 15 here and a row appended at the end of the table; inserting one
    // earlier would shift the numbers of all the rows after it.
    case LANG_CHINESE: return 14;
    // English ids such as 0x0409 come here, and so does the neutral id 0 and any language without
    // a row, for instance Japanese. Callers therefore get usable text for every id and have no
    // failure to check for.
    default: return 0;
  }
}

// Returns a reference into the constant table, so nothing is copied or allocated. The row and the
// string literals it points to last as long as the program, and a caller may keep the reference or
// its pointers but must not free them. With 0x0407 the index is 1, and the row's copying member
// reads "Kopieren...".
const OperationTexts &operationTexts(LANGID language) { return texts[languageIndex(language)]; }

// Goes through the pattern once, left to right, and builds a new string, handling "%s" itself
// instead of passing the pattern to a printf function. The first mark always takes `first` and the
// next one `second`, whatever they mean, so a translation has to keep the name ahead of the
// reason, as the "Cannot copy" patterns of every row do. Counts, as in "these %s items", must
// already be text when passed. A missing second argument is empty, so a second mark would then
// simply vanish.
std::string filled(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string out;
  // Counts the marks already replaced, and thereby tells which argument is next: 0 means `first`,
  // 1 means `second`, and 2 means both are spent.
  int used = 0;
  // Works on single bytes, which is enough for the translated rows too: in UTF-8 each byte of a
  // multibyte character is 0x80 or above, so neither '%' nor 's' can turn up inside one. An empty
  // pattern skips the loop and gives an empty string.
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The length check has to come before pattern[i + 1] is read, because a string_view need not
    // end in a zero byte; a '%' at the very end, as in "50%", is thus ordinary text. The last
    // condition leaves a third "%s" in the output as it stands, since there is no argument left
    // for it.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && used < 2) {
      // The increment happens as the argument is chosen, so the comparison still sees the old
      // count. The argument goes straight to the output and is never scanned for marks. With
      // "Cannot copy '%s': %s", a file named "a%s.txt" and the reason "Disk full", the result is
      // "Cannot copy 'a%s.txt': Disk full"; replacing marks in the finished string instead would
      // put the reason inside the file name.
      out += used++ == 0 ? first : second;
      // Steps over the '%', and the loop's own increment then steps over the 's'. In "a%sb" the
      // mark is found at 1, i becomes 2 here and 3 in the loop header, so copying resumes at 'b'.
      // Without this the 's' would follow each inserted argument.
      ++i;
    } else {
      // Any other byte is copied unchanged, including a '%' that does not start a mark. There is
      // no escape for a literal "%s": in "%%s" the first '%' is copied and the rest is still
      // replaced. An '&' gets no special treatment either, whether it stands in the pattern or in
      // an argument.
      out += pattern[i];
    }
  }
  // The string owns its bytes, so the pattern and the arguments need to stay valid only until the
  // call returns.
  return out;
}

}  // namespace shell32::fileops
