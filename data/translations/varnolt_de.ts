<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>windows, sound, printing</source>
        <translation>Fenster, Ton, Drucken</translation>
    </message>
    <message>
        <source>HTTP, FTP and SFTP transfers</source>
        <translation>Übertragungen per HTTP, FTP und SFTP</translation>
    </message>
    <message>
        <source>reading web pages</source>
        <translation>Lesen von Webseiten</translation>
    </message>
    <message>
        <source>project files and XML sitemaps</source>
        <translation>Projektdateien und XML-Sitemaps</translation>
    </message>
    <message>
        <source>compressed sitemaps</source>
        <translation>komprimierte Sitemaps</translation>
    </message>
    <message>
        <source>FTP passwords in the desktop keyring</source>
        <translation>FTP-Passwörter im Schlüsselbund der Arbeitsumgebung</translation>
    </message>
    <message>
        <source>secure connections (through libcurl)</source>
        <translation>sichere Verbindungen (über libcurl)</translation>
    </message>
</context>
<context>
    <name>ChangeFrequency</name>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Hourly</source>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>Colors</name>
    <message>
        <source>Custom...</source>
        <translation>Eigene...</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>not found (%1)</source>
        <translation>nicht gefunden (%1)</translation>
    </message>
    <message>
        <source>redirects to %1</source>
        <translation>leitet weiter auf %1</translation>
    </message>
    <message>
        <source>noindex (X-Robots-Tag header)</source>
        <translation>noindex (X-Robots-Tag-Header)</translation>
    </message>
    <message>
        <source>noindex (robots meta tag)</source>
        <translation>noindex (Robots-Meta-Tag)</translation>
    </message>
    <message>
        <source>canonical elsewhere: %1</source>
        <translation>kanonische Seite ist eine andere: %1</translation>
    </message>
    <message>
        <source>left out by the project&apos;s rules: %1</source>
        <translation>durch die Regeln des Projekts ausgelassen: %1</translation>
    </message>
    <message>
        <source>not linked from anywhere the crawl reached</source>
        <translation>von keiner beim Durchsuchen erreichten Seite verlinkt</translation>
    </message>
    <message>
        <source>could not be fetched: %1</source>
        <translation>konnte nicht abgerufen werden: %1</translation>
    </message>
    <message>
        <source>not checked (%1)</source>
        <translation>nicht geprüft (%1)</translation>
    </message>
    <message>
        <source>Comparison with the Published Sitemap: %1</source>
        <translation>Vergleich mit der veröffentlichten Sitemap: %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln URLs are listed in the published sitemap.</source>
        <translation>
            <numerusform>%Ln URL steht in der veröffentlichten Sitemap.</numerusform>
            <numerusform>%Ln URLs stehen in der veröffentlichten Sitemap.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln URLs of the published sitemap are not in this project.</source>
        <translation>
            <numerusform>%Ln URL der veröffentlichten Sitemap ist nicht in diesem Projekt.</numerusform>
            <numerusform>%Ln URLs der veröffentlichten Sitemap sind nicht in diesem Projekt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln URLs of this project are missing from the published sitemap.</source>
        <translation>
            <numerusform>%Ln URL dieses Projekts fehlt in der veröffentlichten Sitemap.</numerusform>
            <numerusform>%Ln URLs dieses Projekts fehlen in der veröffentlichten Sitemap.</numerusform>
        </translation>
    </message>
    <message>
        <source>In the Published Sitemap, Not in This Project:</source>
        <translation>In der veröffentlichten Sitemap, nicht in diesem Projekt:</translation>
    </message>
    <message>
        <source>Why: </source>
        <translation>Grund: </translation>
    </message>
    <message>
        <source>In This Project, Missing from the Published Sitemap:</source>
        <translation>In diesem Projekt, nicht in der veröffentlichten Sitemap:</translation>
    </message>
    <message>
        <source>Problems Reading the Published Sitemap:</source>
        <translation>Probleme beim Lesen der veröffentlichten Sitemap:</translation>
    </message>
</context>
<context>
    <name>Crawler</name>
    <message>
        <source>Exceeds maximum length</source>
        <translation>Überschreitet die maximale Länge</translation>
    </message>
    <message>
        <source>Not an http or https URL</source>
        <translation>Keine http- oder https-URL</translation>
    </message>
    <message>
        <source>Dynamic URL</source>
        <translation>Dynamische URL</translation>
    </message>
    <message>
        <source>Blocked by robots.txt</source>
        <translation>Durch robots.txt gesperrt</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Zu viele Weiterleitungen</translation>
    </message>
    <message>
        <source>Matches avoid pattern %1</source>
        <translation>Passt zum Ausschlussmuster %1</translation>
    </message>
    <message>
        <source>Blocked by robots.txt (%1)</source>
        <translation>Durch robots.txt gesperrt (%1)</translation>
    </message>
    <message>
        <source>HTTP %1 without a Location</source>
        <translation>HTTP %1 ohne Location-Angabe</translation>
    </message>
    <message>
        <source>Redirected off the site to %1</source>
        <translation>Weitergeleitet nach %1 außerhalb der Website</translation>
    </message>
    <message>
        <source>Redirected to %1: %2</source>
        <translation>Weitergeleitet nach %1: %2</translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>Data Collection Complete!</source>
        <translation>Die Daten wurden erfasst.</translation>
    </message>
    <message>
        <source>Collection Complete!</source>
        <translation>Erfassung abgeschlossen!</translation>
    </message>
    <message>
        <source>Compare with Published Sitemap</source>
        <translation>Mit veröffentlichter Sitemap vergleichen</translation>
    </message>
</context>
<context>
    <name>EditorStatus</name>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that matched your search: %2 contains %3</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, der zu Ihrer Suche passt: %2 enthält %3</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die zu Ihrer Suche passen: %2 enthält %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that may be HTTP 404 Errors.  %2 items are not as of last site scan.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, der ein HTTP-404-Fehler sein könnte.  %L2 Einträge sind es laut letztem Scan der Website nicht.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die HTTP-404-Fehler sein könnten.  %L2 Einträge sind es laut letztem Scan der Website nicht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that do not have HTML &lt;title&gt; tags.  %2 items had valid titles on last site scan.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, der kein HTML-Tag &lt;title&gt; hat.  %L2 Einträge hatten beim letzten Scan der Website gültige Titel.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die kein HTML-Tag &lt;title&gt; haben.  %L2 Einträge hatten beim letzten Scan der Website gültige Titel.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that do not have Meta Keywords.  %2 items had meta keywords on last site scan.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, der keine Meta-Keywords hat.  %L2 Einträge hatten beim letzten Scan der Website Meta-Keywords.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die keine Meta-Keywords haben.  %L2 Einträge hatten beim letzten Scan der Website Meta-Keywords.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that do not have Meta Descriptions.  %2 items had valid descriptions on last site scan.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, der keine Meta-Description hat.  %L2 Einträge hatten beim letzten Scan der Website gültige Descriptions.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die keine Meta-Description haben.  %L2 Einträge hatten beim letzten Scan der Website gültige Descriptions.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that may ignored by Google due to their URL.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, den Google wegen seiner URL ignorieren könnte.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die Google wegen ihrer URL ignorieren könnte.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that do not match domain name with your initial site definition.  A sitemap should only contain URLS for one subdomain.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, dessen Domainname nicht zur ursprünglichen Website passt.  Eine Sitemap sollte nur URLs einer einzigen Subdomain enthalten.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, deren Domainname nicht zur ursprünglichen Website passt.  Eine Sitemap sollte nur URLs einer einzigen Subdomain enthalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that are unindexed on Google.  %2 items are known to be indexed.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, der bei Google nicht indexiert ist.  %L2 Einträge sind bekanntermaßen indexiert.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die bei Google nicht indexiert sind.  %L2 Einträge sind bekanntermaßen indexiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) (%1%) highlighted that are missing from your published sitemap.  %2 URLs of the published sitemap are not in this list.</source>
        <translation>
            <numerusform>%Ln Eintrag (%1 %) hervorgehoben, der in Ihrer veröffentlichten Sitemap fehlt.  %L2 URLs der veröffentlichten Sitemap sind nicht in dieser Liste.</numerusform>
            <numerusform>%Ln Einträge (%1 %) hervorgehoben, die in Ihrer veröffentlichten Sitemap fehlen.  %L2 URLs der veröffentlichten Sitemap sind nicht in dieser Liste.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Update the change frequency for the selected item(s)</source>
        <translation>Die Änderungshäufigkeit der ausgewählten Einträge ändern</translation>
    </message>
    <message>
        <source>Update the internal site priority for the selected item(s)</source>
        <translation>Die interne Priorität der ausgewählten Einträge ändern</translation>
    </message>
    <message>
        <source>&amp;New Project</source>
        <translation>&amp;Neues Projekt</translation>
    </message>
    <message>
        <source>Start a new project from the main menu</source>
        <translation>Ein neues Projekt über das Hauptmenü beginnen</translation>
    </message>
    <message>
        <source>&amp;Open Project...</source>
        <translation>Projekt ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Ein vorhandenes Projekt öffnen</translation>
    </message>
    <message>
        <source>&amp;Save Project</source>
        <translation>Projekt &amp;speichern</translation>
    </message>
    <message>
        <source>Save the current project</source>
        <translation>Das aktuelle Projekt speichern</translation>
    </message>
    <message>
        <source>Save Project &amp;As...</source>
        <translation>Projekt speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the current project with a new file name</source>
        <translation>Das aktuelle Projekt unter einem neuen Dateinamen speichern</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print the current project list to your default printer</source>
        <translation>Die Liste des aktuellen Projekts auf dem Standarddrucker drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save project</source>
        <translation>Das Programm beenden; fragt, ob das Projekt gespeichert werden soll</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Select all list items</source>
        <translation>Alle Einträge der Liste auswählen</translation>
    </message>
    <message>
        <source>Select &amp;Highlighted</source>
        <translation>&amp;Hervorgehobene auswählen</translation>
    </message>
    <message>
        <source>Select the currently highlighted matches</source>
        <translation>Die aktuell hervorgehobenen Treffer auswählen</translation>
    </message>
    <message>
        <source>Highlight Based on &amp;Find...</source>
        <translation>Nach &amp;Suche hervorheben...</translation>
    </message>
    <message>
        <source>Highlight list items based on search text</source>
        <translation>Einträge hervorheben, die einen Suchtext enthalten</translation>
    </message>
    <message>
        <source>&amp;Remove Selected</source>
        <translation>Ausgewählte &amp;entfernen</translation>
    </message>
    <message>
        <source>Permenantly remove the selected items from your list</source>
        <translation>Die ausgewählten Einträge endgültig aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Remove and &amp;Ignore Selected</source>
        <translation>Ausgewählte entfernen und &amp;ignorieren</translation>
    </message>
    <message>
        <source>Remove the selected items and add them to the project&apos;s ignore list</source>
        <translation>Die ausgewählten Einträge entfernen und in die Ignorierliste des Projekts aufnehmen</translation>
    </message>
    <message>
        <source>Show Full Item &amp;Details</source>
        <translation>Alle Eintrags&amp;details anzeigen</translation>
    </message>
    <message>
        <source>Show full details for each list item (meta tags, linked on, file size)</source>
        <translation>Alle Angaben zu jedem Eintrag anzeigen (Meta-Tags, verlinkt auf, Dateigröße)</translation>
    </message>
    <message>
        <source>Most &amp;Recent Report</source>
        <translation>&amp;Letzter Bericht</translation>
    </message>
    <message>
        <source>View the most recent collection report for this project</source>
        <translation>Den letzten Erfassungsbericht dieses Projekts anzeigen</translation>
    </message>
    <message>
        <source>Highlight 404 &amp;Errors</source>
        <translation>404-&amp;Fehler hervorheben</translation>
    </message>
    <message>
        <source>Highlight list items that are probably HTTP 404 Errors</source>
        <translation>Einträge hervorheben, die wahrscheinlich HTTP-404-Fehler sind</translation>
    </message>
    <message>
        <source>Highlight Pages Missing &amp;Title Tag</source>
        <translation>Seiten ohne &amp;Title-Tag hervorheben</translation>
    </message>
    <message>
        <source>Highlight list items that are missing the HTML &lt;title&gt; tag</source>
        <translation>Einträge hervorheben, denen das HTML-Tag &lt;title&gt; fehlt</translation>
    </message>
    <message>
        <source>Highlight Pages Missing Meta &amp;Keywords</source>
        <translation>Seiten ohne Meta-&amp;Keywords hervorheben</translation>
    </message>
    <message>
        <source>Highlight list items that are missing the META keywords tag</source>
        <translation>Einträge hervorheben, denen das Meta-Tag „keywords“ fehlt</translation>
    </message>
    <message>
        <source>Highlight Pages Missing Meta &amp;Description</source>
        <translation>Seiten ohne Meta-&amp;Description hervorheben</translation>
    </message>
    <message>
        <source>Highlight list items that are missing the META description tag</source>
        <translation>Einträge hervorheben, denen das Meta-Tag „description“ fehlt</translation>
    </message>
    <message>
        <source>Highlight &amp;Google Ignored URLs</source>
        <translation>Von &amp;Google ignorierte URLs hervorheben</translation>
    </message>
    <message>
        <source>Highlights items that Google will not index based on their URL or parameters</source>
        <translation>Hebt Einträge hervor, die Google wegen ihrer URL oder ihrer Parameter nicht indexiert</translation>
    </message>
    <message>
        <source>Check &amp;URL Domain Name Consistencies</source>
        <translation>&amp;Einheitlichkeit der Domainnamen prüfen</translation>
    </message>
    <message>
        <source>Highlight list items with domain names that don&apos;t match the primary list item</source>
        <translation>Einträge hervorheben, deren Domainname nicht zum ersten Eintrag der Liste passt</translation>
    </message>
    <message>
        <source>Highlight Pages &amp;Not Indexed on Google</source>
        <translation>Bei Google &amp;nicht indexierte Seiten hervorheben</translation>
    </message>
    <message>
        <source>Highlights your pages that were not indexed by Google on your last scan.</source>
        <translation>Hebt Ihre Seiten hervor, die bei der letzten Prüfung nicht im Google-Index waren.</translation>
    </message>
    <message>
        <source>Clear &amp;Highlights</source>
        <translation>&amp;Hervorhebungen entfernen</translation>
    </message>
    <message>
        <source>Remove all highlights from the list</source>
        <translation>Alle Hervorhebungen aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Collect Data from Live &amp;Website</source>
        <translation>Daten von der Live-&amp;Website erfassen</translation>
    </message>
    <message>
        <source>Collect or refresh data for this site map from a live website</source>
        <translation>Die Daten dieser Sitemap von einer Live-Website erfassen oder aktualisieren</translation>
    </message>
    <message>
        <source>Collect Data from &amp;FTP Folder</source>
        <translation>Daten aus &amp;FTP-Ordner erfassen</translation>
    </message>
    <message>
        <source>Collect or refresh data for this site map from an FTP folder</source>
        <translation>Die Daten dieser Sitemap aus einem FTP-Ordner erfassen oder aktualisieren</translation>
    </message>
    <message>
        <source>Collect Data from &amp;Local Folder</source>
        <translation>Daten aus &amp;lokalem Ordner erfassen</translation>
    </message>
    <message>
        <source>Collect or refresh data for this site map from a local folder</source>
        <translation>Die Daten dieser Sitemap aus einem lokalen Ordner erfassen oder aktualisieren</translation>
    </message>
    <message>
        <source>Generate &amp;Google Sitemap (XML)</source>
        <translation>&amp;Google-Sitemap (XML) erstellen</translation>
    </message>
    <message>
        <source>Generate a Google XML Sitemap based on this list</source>
        <translation>Aus dieser Liste eine Google-XML-Sitemap erstellen</translation>
    </message>
    <message>
        <source>Generate Static Sitemap (&amp;HTML)</source>
        <translation>Statische Sitemap (&amp;HTML) erstellen</translation>
    </message>
    <message>
        <source>Generate a static HTML Sitemap based on this list</source>
        <translation>Aus dieser Liste eine statische HTML-Sitemap erstellen</translation>
    </message>
    <message>
        <source>Generate General/&amp;Yahoo Sitemap (TXT)</source>
        <translation>Allgemeine/&amp;Yahoo-Sitemap (TXT) erstellen</translation>
    </message>
    <message>
        <source>Generate a flat text file Sitemap, used on Yahoo and on some other search engines</source>
        <translation>Eine einfache Text-Sitemap erstellen, wie sie Yahoo und einige andere Suchmaschinen verwenden</translation>
    </message>
    <message>
        <source>Check Against Google &amp;Index</source>
        <translation>Mit Google-&amp;Index abgleichen</translation>
    </message>
    <message>
        <source>Check your site map against Google&apos;s index of your site to see which pages are indexed.</source>
        <translation>Ihre Sitemap mit dem Google-Index Ihrer Website abgleichen, um zu sehen, welche Seiten indexiert sind.</translation>
    </message>
    <message>
        <source>Check Against Indexed Pages &amp;List...</source>
        <translation>Mit &amp;Liste indexierter Seiten abgleichen...</translation>
    </message>
    <message>
        <source>Mark the pages listed in an indexed-pages list exported from Google&apos;s webmaster console.</source>
        <translation>Die Seiten markieren, die in einer aus der Google Search Console exportierten Liste indexierter Seiten stehen.</translation>
    </message>
    <message>
        <source>Today&apos;s Date</source>
        <translation>Heutiges Datum</translation>
    </message>
    <message>
        <source>Update the selected item(s) modified date to Today&apos;s Date</source>
        <translation>Das Änderungsdatum der ausgewählten Einträge auf das heutige Datum setzen</translation>
    </message>
    <message>
        <source>Custom Date...</source>
        <translation>Eigenes Datum...</translation>
    </message>
    <message>
        <source>Update the selected item(s) modified date to a custom date you select</source>
        <translation>Das Änderungsdatum der ausgewählten Einträge auf ein Datum Ihrer Wahl setzen</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Hourly</source>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Highest (10)</source>
        <translation>Höchste (10)</translation>
    </message>
    <message>
        <source>Very High (8)</source>
        <translation>Sehr hoch (8)</translation>
    </message>
    <message>
        <source>Above Average (6)</source>
        <translation>Überdurchschnittlich (6)</translation>
    </message>
    <message>
        <source>Average (5)</source>
        <translation>Durchschnittlich (5)</translation>
    </message>
    <message>
        <source>Below Average (4)</source>
        <translation>Unterdurchschnittlich (4)</translation>
    </message>
    <message>
        <source>Very Low (2)</source>
        <translation>Sehr niedrig (2)</translation>
    </message>
    <message>
        <source>Lowest (0)</source>
        <translation>Niedrigste (0)</translation>
    </message>
    <message>
        <source>Custom Priority...</source>
        <translation>Eigene Priorität...</translation>
    </message>
    <message>
        <source>Open &amp;URL</source>
        <translation>&amp;URL öffnen</translation>
    </message>
    <message>
        <source>Open the Selected URL in your Default Browser</source>
        <translation>Die ausgewählte URL im Standardbrowser öffnen</translation>
    </message>
    <message>
        <source>Open &amp;Linked On URL</source>
        <translation>&amp;Verlinkende URL öffnen</translation>
    </message>
    <message>
        <source>Open the URL that links to the selected URL in your default browser</source>
        <translation>Die URL, die auf die ausgewählte URL verlinkt, im Standardbrowser öffnen</translation>
    </message>
    <message>
        <source>&amp;Copy URL to Clipboard</source>
        <translation>URL in die Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy the selected URL to the windows clipboard</source>
        <translation>Die ausgewählte URL in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;View/Edit User Notes</source>
        <translation>&amp;Notizen anzeigen/bearbeiten</translation>
    </message>
    <message>
        <source>View or Set User Notes for the selected URL</source>
        <translation>Notizen zur ausgewählten URL anzeigen oder festlegen</translation>
    </message>
    <message>
        <source>View Full &amp;Item Details</source>
        <translation>Alle Eintrags&amp;angaben anzeigen</translation>
    </message>
    <message>
        <source>View the full details of the selected item</source>
        <translation>Alle Angaben zum ausgewählten Eintrag anzeigen</translation>
    </message>
    <message>
        <source>Edit Local File</source>
        <translation>Lokale Datei bearbeiten</translation>
    </message>
    <message>
        <source>Edit the local copy of this file in your default HTML editor</source>
        <translation>Die lokale Kopie dieser Datei im Standard-HTML-Editor bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Synchronize Selected with Live Web</source>
        <translation>Ausgewählte mit der Live-Website &amp;abgleichen</translation>
    </message>
    <message>
        <source>Resynchronize the selected item(s) Title/Meta Tags/Size with your live website</source>
        <translation>Titel, Meta-Tags und Größe der ausgewählten Einträge erneut mit Ihrer Live-Website abgleichen</translation>
    </message>
    <message>
        <source>&amp;User&apos;s Manual</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>View the program User&apos;s Manual</source>
        <translation>Das Benutzerhandbuch des Programms anzeigen</translation>
    </message>
    <message>
        <source>&amp;Quick Start Guide</source>
        <translation>&amp;Schnelleinstieg</translation>
    </message>
    <message>
        <source>&amp;Bug Report/Suggestion</source>
        <translation>&amp;Fehlerbericht/Vorschlag</translation>
    </message>
    <message>
        <source>Report a bug or submit a suggestion for a future version</source>
        <translation>Einen Fehler melden oder einen Vorschlag für eine künftige Version einreichen</translation>
    </message>
    <message>
        <source>&amp;About Sitemap Varnolt...</source>
        <translation>&amp;Über Sitemap Varnolt...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>&amp;Command Line (varnolt-cli) Guide</source>
        <translation>Anleitung zur &amp;Befehlszeile (varnolt-cli)</translation>
    </message>
    <message>
        <source>Read how varnolt-cli collects, checks, generates and uploads from scripts and scheduled jobs</source>
        <translation>Lesen, wie varnolt-cli aus Skripten und geplanten Aufträgen erfasst, prüft, erstellt und hochlädt</translation>
    </message>
    <message>
        <source>Sitemap Varnolt &amp;Home Page</source>
        <translation>Sitemap-Varnolt-&amp;Website</translation>
    </message>
    <message>
        <source>Visit the Sitemap Varnolt web site</source>
        <translation>Die Website von Sitemap Varnolt besuchen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Item(s)</source>
        <translation>&amp;Einträge</translation>
    </message>
    <message>
        <source>&amp;Related Software</source>
        <translation>Ver&amp;wandte Software</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Find Problems</source>
        <translation>Probleme finden</translation>
    </message>
    <message>
        <source>Set Last Modified</source>
        <translation>Änderungsdatum setzen</translation>
    </message>
    <message>
        <source>Set Change Freq</source>
        <translation>Änderungshäufigkeit setzen</translation>
    </message>
    <message>
        <source>Set Priority</source>
        <translation>Priorität setzen</translation>
    </message>
    <message>
        <source>Sitemap Varnolt Project Files|*.vlt</source>
        <translation>Sitemap-Varnolt-Projektdateien|*.vlt</translation>
    </message>
    <message>
        <source>Sitemap Varnolt Projects|*.vlt</source>
        <translation>Sitemap-Varnolt-Projekte|*.vlt</translation>
    </message>
    <message>
        <source>Compare with &amp;Published Sitemap...</source>
        <translation>Mit &amp;veröffentlichter Sitemap vergleichen...</translation>
    </message>
    <message>
        <source>Highlight list items missing from the sitemap published on your web site, and list the URLs it holds that this list does not</source>
        <translation>Listeneinträge hervorheben, die in der auf Ihrer Website veröffentlichten Sitemap fehlen, und die URLs auflisten, die nur dort stehen</translation>
    </message>
    <message>
        <source>Collect Data from a List of &amp;URLs...</source>
        <translation>Daten aus einer &amp;URL-Liste erfassen...</translation>
    </message>
    <message>
        <source>Add the pages named in a list of URLs, an access log, a web archive index or a sitemap</source>
        <translation>Die Seiten hinzufügen, die in einer URL-Liste, einem Zugriffsprotokoll, einem Webarchiv-Index oder einer Sitemap stehen</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>Input Required</source>
        <translation>Eingabe erforderlich</translation>
    </message>
    <message>
        <source>Please enter some details to continue!</source>
        <translation>Bitte geben Sie einige Angaben ein, um fortzufahren.</translation>
    </message>
    <message>
        <source>There was an error sending your request.  Please try again later or contact support via email!</source>
        <translation>Beim Senden Ihrer Anfrage ist ein Fehler aufgetreten.  Bitte versuchen Sie es später erneut oder wenden Sie sich per E-Mail an den Support.</translation>
    </message>
    <message>
        <source>Message Delivered</source>
        <translation>Nachricht zugestellt</translation>
    </message>
    <message>
        <source>Message delivered!  Thank you for your input!</source>
        <translation>Die Nachricht wurde zugestellt.  Vielen Dank für Ihre Rückmeldung!</translation>
    </message>
    <message>
        <source>Send Error!</source>
        <translation>Fehler beim Senden!</translation>
    </message>
</context>
<context>
    <name>Find</name>
    <message>
        <source>Enter some text to find to continue!</source>
        <translation>Geben Sie einen Suchtext ein, um fortzufahren.</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Link Found On URL</source>
        <translation>Gefunden auf URL</translation>
    </message>
    <message>
        <source>Title Tag</source>
        <translation>Title-Tag</translation>
    </message>
    <message>
        <source>Meta Keywords Tag</source>
        <translation>Meta-Keywords-Tag</translation>
    </message>
    <message>
        <source>Meta Description Tag</source>
        <translation>Meta-Description-Tag</translation>
    </message>
    <message>
        <source>User Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <source>Invalid server address</source>
        <translation>Ungültige Serveradresse</translation>
    </message>
    <message>
        <source>No server address given</source>
        <translation>Keine Serveradresse angegeben</translation>
    </message>
    <message>
        <source>Invalid port number</source>
        <translation>Ungültige Portnummer</translation>
    </message>
    <message>
        <source>Cannot create the FTP connection object</source>
        <translation>Die FTP-Verbindung kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Stopped by the user</source>
        <translation>Vom Benutzer angehalten</translation>
    </message>
    <message>
        <source>Not logged in to an FTP server</source>
        <translation>Nicht bei einem FTP-Server angemeldet</translation>
    </message>
    <message>
        <source>The folder listing is too large</source>
        <translation>Die Ordnerliste ist zu groß</translation>
    </message>
    <message>
        <source>Invalid remote file name: %1</source>
        <translation>Ungültiger Dateiname auf dem Server: %1</translation>
    </message>
    <message>
        <source>Cannot open local file %1</source>
        <translation>Die lokale Datei %1 kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>FtpCollector</name>
    <message>
        <source>There was an error connecting to the specified folder: %1<byte value="xd"/>
Please check your FTP settings and try again!</source>
        <translation>Beim Verbinden mit dem angegebenen Ordner ist ein Fehler aufgetreten: %1<byte value="xd"/>
Bitte prüfen Sie Ihre FTP-Einstellungen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>There was an error while collecting data from your FTP Server:<byte value="xd"/>
%1</source>
        <translation>Beim Abrufen der Daten von Ihrem FTP-Server ist ein Fehler aufgetreten:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Please specify an FTP Folder to map to continue!</source>
        <translation>Bitte geben Sie einen FTP-Ordner an, der erfasst werden soll, um fortzufahren.</translation>
    </message>
    <message>
        <source>Please enter a full URL Prefix for your files (include http:// and trailing /)</source>
        <translation>Bitte geben Sie ein vollständiges URL-Präfix für Ihre Dateien ein (mit http:// und abschließendem /).</translation>
    </message>
    <message>
        <source>Input Required!</source>
        <translation>Eingabe erforderlich!</translation>
    </message>
    <message>
        <source>Collection Stopped by User!</source>
        <translation>Die Erfassung wurde vom Benutzer angehalten.</translation>
    </message>
    <message>
        <source>FTP Error!</source>
        <translation>FTP-Fehler!</translation>
    </message>
</context>
<context>
    <name>FtpCredentials</name>
    <message>
        <source>No keyring is available, so the FTP password is stored in the project file, which only you can read.</source>
        <translation>Es ist kein Schlüsselbund der Arbeitsumgebung verfügbar. Das FTP-Passwort wird daher in der Projektdatei gespeichert, die nur Sie lesen können.</translation>
    </message>
</context>
<context>
    <name>FtpHost</name>
    <message>
        <source>FTP login succesful!  Your settings appear to be correct!</source>
        <translation>FTP-Anmeldung erfolgreich!  Ihre Einstellungen scheinen korrekt zu sein.</translation>
    </message>
    <message>
        <source>FTP Test OK!</source>
        <translation>FTP-Test erfolgreich!</translation>
    </message>
    <message>
        <source>FTP login error!  %1</source>
        <translation>Fehler bei der FTP-Anmeldung!  %1</translation>
    </message>
    <message>
        <source>FTP Test Failed!</source>
        <translation>FTP-Test fehlgeschlagen!</translation>
    </message>
    <message>
        <source>FTP Error!  Please verify your settings using test prior to browsing for a folder:  %1</source>
        <translation>FTP-Fehler!  Bitte prüfen Sie Ihre Einstellungen mit dem Test, bevor Sie einen Ordner suchen:  %1</translation>
    </message>
    <message>
        <source>FTP Failed!</source>
        <translation>FTP fehlgeschlagen!</translation>
    </message>
</context>
<context>
    <name>Generate</name>
    <message>
        <source>Sitemap Generation Error!</source>
        <translation>Fehler beim Erstellen der Sitemap!</translation>
    </message>
    <message>
        <source>Input Required!</source>
        <translation>Eingabe erforderlich!</translation>
    </message>
    <message>
        <source>Please choose an output file name to continue!</source>
        <translation>Bitte wählen Sie einen Namen für die Ausgabedatei, um fortzufahren.</translation>
    </message>
    <message>
        <source>Please choose an input template to continue!</source>
        <translation>Bitte wählen Sie eine Vorlage, um fortzufahren.</translation>
    </message>
    <message>
        <source>Invalid Template!</source>
        <translation>Ungültige Vorlage!</translation>
    </message>
    <message>
        <source>The Sitemap repeat section could not be found in the specified template file.  Please refer to the sample Sitemap file and documentation to learn how to prepare your template file.</source>
        <translation>Der Wiederholungsabschnitt der Sitemap wurde in der angegebenen Vorlagendatei nicht gefunden.  In der Beispiel-Sitemap und in der Dokumentation erfahren Sie, wie Sie Ihre Vorlage vorbereiten.</translation>
    </message>
    <message>
        <source>Left out 1 item whose URL is longer than %L1 characters, the most a sitemap&apos;s &lt;loc&gt; may hold.</source>
        <translation>1 Eintrag wurde ausgelassen, weil seine URL länger als %L1 Zeichen ist – mehr kann das &lt;loc&gt; einer Sitemap nicht aufnehmen.</translation>
    </message>
    <message numerus="yes">
        <source>Left out %Ln items whose URL is longer than %L1 characters, the most a sitemap&apos;s &lt;loc&gt; may hold.</source>
        <translation>
            <numerusform>%Ln Eintrag wurde ausgelassen, weil seine URL länger als %L1 Zeichen ist – mehr kann das &lt;loc&gt; einer Sitemap nicht aufnehmen.</numerusform>
            <numerusform>%Ln Einträge wurden ausgelassen, weil ihre URL länger als %L1 Zeichen ist – mehr kann das &lt;loc&gt; einer Sitemap nicht aufnehmen.</numerusform>
        </translation>
    </message>
    <message>
        <source>There was an error generating your Sitemap: %1</source>
        <translation>Beim Erstellen Ihrer Sitemap ist ein Fehler aufgetreten: %1</translation>
    </message>
    <message>
        <source>Left out 1 item whose URL is empty or not an http or https address.</source>
        <translation>1 Eintrag wurde ausgelassen, weil seine URL leer oder keine http- oder https-Adresse ist.</translation>
    </message>
    <message numerus="yes">
        <source>Left out %Ln items whose URL is empty or not an http or https address.</source>
        <translation>
            <numerusform>%Ln Eintrag wurde ausgelassen, weil seine URL leer oder keine http- oder https-Adresse ist.</numerusform>
            <numerusform>%Ln Einträge wurden ausgelassen, weil ihre URL leer oder keine http- oder https-Adresse ist.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file this sitemap is made from (&quot;%2&quot;); choose another output file name.</source>
        <translation>„%1“ ist eine Datei, aus der diese Sitemap erstellt wird („%2“). Wählen Sie einen anderen Namen für die Ausgabedatei.</translation>
    </message>
    <message>
        <source>The number of items per page &quot;%1&quot; is not a whole number from 1 up.</source>
        <translation>Die Anzahl der Einträge pro Seite „%1“ ist keine ganze Zahl ab 1.</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; is larger than %L2 MB; a site-map page template is far smaller.</source>
        <translation>Die Vorlage „%1“ ist größer als %L2 MB. Eine Vorlage für Sitemap-Seiten ist weit kleiner.</translation>
    </message>
    <message>
        <source>The number of items per page must be 1 or more.</source>
        <translation>Die Anzahl der Einträge pro Seite muss mindestens 1 sein.</translation>
    </message>
    <message>
        <source>The output extension is missing.</source>
        <translation>Die Dateiendung der Ausgabe fehlt.</translation>
    </message>
    <message>
        <source>The sitemap needs %1 pages, which are named after the master file by replacing &quot;%2&quot; in its name; &quot;%3&quot; has no &quot;%2&quot;.</source>
        <translation>Die Sitemap braucht %1 Seiten. Sie werden nach der Hauptdatei benannt, indem „%2“ in ihrem Namen ersetzt wird, aber „%3“ enthält kein „%2“.</translation>
    </message>
    <message>
        <source>There are no sitemap files to put the IndexNow key file beside.</source>
        <translation>Es gibt keine Sitemap-Dateien, neben die die IndexNow-Schlüsseldatei gelegt werden kann.</translation>
    </message>
    <message>
        <source>Could not write the IndexNow key file &quot;%1&quot;: %2</source>
        <translation>Die IndexNow-Schlüsseldatei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Unknown output order &quot;%1&quot;.</source>
        <translation>Unbekannte Ausgabereihenfolge „%1“.</translation>
    </message>
    <message>
        <source>The number of URLs per sitemap file must be between 1 and %1, not %2.</source>
        <translation>Die Anzahl der URLs pro Sitemap-Datei muss zwischen 1 und %1 liegen, nicht bei %2.</translation>
    </message>
    <message>
        <source>A sitemap file may hold at most 50 MB.</source>
        <translation>Eine Sitemap-Datei darf höchstens 50 MB groß sein.</translation>
    </message>
    <message>
        <source>Unknown sitemap namespace &quot;%1&quot;: use 0.9 or 0.84.</source>
        <translation>Unbekannter Sitemap-Namensraum „%1“: Verwenden Sie 0.9 oder 0.84.</translation>
    </message>
    <message>
        <source>The sitemap holds no pages to write.</source>
        <translation>Die Sitemap enthält keine Seiten, die geschrieben werden könnten.</translation>
    </message>
    <message>
        <source>The URL of item %1 is too long to fit in a sitemap file.</source>
        <translation>Die URL von Eintrag %1 ist zu lang für eine Sitemap-Datei.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %Ln items has an http or https URL; there is nothing to write.</source>
        <translation>
            <numerusform>Der einzige Eintrag hat keine http- oder https-URL. Es gibt nichts zu schreiben.</numerusform>
            <numerusform>Keiner der %Ln Einträge hat eine http- oder https-URL. Es gibt nichts zu schreiben.</numerusform>
        </translation>
    </message>
    <message>
        <source>The sitemap would need %1 files, more than one index can list (%2).</source>
        <translation>Die Sitemap bräuchte %1 Dateien, mehr als ein Index aufführen kann (%2).</translation>
    </message>
    <message>
        <source>The sitemap needs %1 files, which are named after the master file by replacing &quot;.xml&quot; in its name; &quot;%2&quot; has no &quot;.xml&quot;.</source>
        <translation>Die Sitemap braucht %1 Dateien. Sie werden nach der Hauptdatei benannt, indem „.xml“ in ihrem Namen ersetzt wird, aber „%2“ enthält kein „.xml“.</translation>
    </message>
    <message>
        <source>The sitemap needs %1 files under an index; the web folder address for the index is missing.</source>
        <translation>Die Sitemap braucht %1 Dateien unter einem Index. Die Adresse des Webordners für den Index fehlt.</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>a path, and no URL prefix to put it under</source>
        <translation>ein Pfad, aber kein URL-Präfix, unter den er gestellt werden kann</translation>
    </message>
    <message>
        <source>not an http:// or https:// URL with a host name</source>
        <translation>keine http://- oder https://-URL mit Hostnamen</translation>
    </message>
    <message>
        <source>no [date] field</source>
        <translation>kein Feld [Datum]</translation>
    </message>
    <message>
        <source>the fields before the date are not host, ident and user</source>
        <translation>die Felder vor dem Datum sind nicht Host, Ident und Benutzer</translation>
    </message>
    <message>
        <source>the date is not [dd/Mon/yyyy:hh:mm:ss zone]</source>
        <translation>das Datum hat nicht die Form [dd/Mon/yyyy:hh:mm:ss Zone]</translation>
    </message>
    <message>
        <source>no quoted request after the date</source>
        <translation>keine Anfrage in Anführungszeichen nach dem Datum</translation>
    </message>
    <message>
        <source>the request has no closing quote</source>
        <translation>der Anfrage fehlt das schließende Anführungszeichen</translation>
    </message>
    <message>
        <source>the status is not a three-digit number</source>
        <translation>der Status ist keine dreistellige Zahl</translation>
    </message>
    <message>
        <source>the CDX header names no URL, time, MIME type or status column (a, b, m, s)</source>
        <translation>die CDX-Kopfzeile nennt keine Spalte für URL, Zeit, MIME-Typ oder Status (a, b, m, s)</translation>
    </message>
    <message>
        <source>fewer columns than a CDX line has</source>
        <translation>weniger Spalten, als eine CDX-Zeile hat</translation>
    </message>
    <message>
        <source>the JSON block of the CDXJ line is not well formed</source>
        <translation>der JSON-Block der CDXJ-Zeile ist nicht wohlgeformt</translation>
    </message>
    <message>
        <source>the line names no original URL</source>
        <translation>die Zeile nennt keine ursprüngliche URL</translation>
    </message>
    <message>
        <source>the capture time is not a timestamp (yyyyMMddhhmmss)</source>
        <translation>die Aufzeichnungszeit ist kein Zeitstempel (yyyyMMddhhmmss)</translation>
    </message>
    <message>
        <source>the line is too long</source>
        <translation>die Zeile ist zu lang</translation>
    </message>
    <message>
        <source>more than one URL, or characters a URL cannot hold</source>
        <translation>mehr als eine URL oder Zeichen, die in einer URL nicht vorkommen können</translation>
    </message>
    <message>
        <source>not an http:// or https:// URL</source>
        <translation>keine http://- oder https://-URL</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the decompressor could not start</source>
        <translation>das Entpacken konnte nicht beginnen</translation>
    </message>
    <message>
        <source>the compressed data ends early (the file is cut short)</source>
        <translation>die gepackten Daten enden zu früh (die Datei ist abgeschnitten)</translation>
    </message>
    <message>
        <source>the decompressor could not restart</source>
        <translation>das Entpacken konnte nicht neu beginnen</translation>
    </message>
    <message>
        <source>the compressed data is damaged</source>
        <translation>die gepackten Daten sind beschädigt</translation>
    </message>
    <message>
        <source>it holds more than the %1 MB a sitemap file may hold</source>
        <translation>sie enthält mehr als die %1 MB, die eine Sitemap-Datei enthalten darf</translation>
    </message>
</context>
<context>
    <name>ImportCollector</name>
    <message>
        <source>The file %1 is UTF-16 text: save it as UTF-8 text and import it again.</source>
        <translation>Die Datei %1 ist UTF-16-Text: Speichern Sie sie als UTF-8-Text und importieren Sie sie erneut.</translation>
    </message>
    <message>
        <source>The file %1 is not a text file: nothing in it can be imported.</source>
        <translation>Die Datei %1 ist keine Textdatei: Aus ihr kann nichts importiert werden.</translation>
    </message>
    <message>
        <source>The file %1 is not a list of URLs, a web server access log, a web archive index or a sitemap.</source>
        <translation>Die Datei %1 ist weder eine URL-Liste noch ein Webserver-Zugriffsprotokoll, ein Webarchiv-Index oder eine Sitemap.</translation>
    </message>
    <message>
        <source>The file %1 is not a %2.<byte value="xd"/>
Line %L3 reads: %4</source>
        <translation>Die Datei %1 hat nicht das Format „%2“.<byte value="xd"/>
Zeile %L3 lautet: %4</translation>
    </message>
    <message>
        <source>The file %1 is not a %2.</source>
        <translation>Die Datei %1 hat nicht das Format „%2“.</translation>
    </message>
    <message>
        <source>The file %1 is not a %2: %3.</source>
        <translation>Die Datei %1 hat nicht das Format „%2“: %3.</translation>
    </message>
    <message>
        <source>Collection Stopped by User!</source>
        <translation>Die Erfassung wurde vom Benutzer angehalten.</translation>
    </message>
    <message>
        <source>The sitemap could not be fetched: %1<byte value="xd"/>
%2</source>
        <translation>Die Sitemap konnte nicht abgerufen werden: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The file could not be read: %1<byte value="xd"/>
%2</source>
        <translation>Die Datei konnte nicht gelesen werden: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Input Required!</source>
        <translation>Eingabe erforderlich!</translation>
    </message>
    <message>
        <source>Please choose the file to import (or enter the URL of a sitemap)!</source>
        <translation>Bitte wählen Sie die zu importierende Datei (oder geben Sie die URL einer Sitemap ein).</translation>
    </message>
    <message>
        <source>Please enter the full URL Prefix of your site (include http:// and trailing /)</source>
        <translation>Bitte geben Sie das vollständige URL-Präfix Ihrer Website ein (mit http:// und abschließendem /).</translation>
    </message>
    <message>
        <source>Import Error!</source>
        <translation>Fehler beim Import!</translation>
    </message>
</context>
<context>
    <name>ImportFormat</name>
    <message>
        <source>Detect Automatically</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>List of URLs (One a Line)</source>
        <translation>URL-Liste (eine pro Zeile)</translation>
    </message>
    <message>
        <source>Web Server Access Log (Common or Combined)</source>
        <translation>Zugriffsprotokoll des Webservers (Common oder Combined)</translation>
    </message>
    <message>
        <source>Web Archive Index (CDX or CDXJ)</source>
        <translation>Webarchiv-Index (CDX oder CDXJ)</translation>
    </message>
    <message>
        <source>XML Sitemap or Sitemap Index</source>
        <translation>XML-Sitemap oder Sitemap-Index</translation>
    </message>
</context>
<context>
    <name>IndexAge</name>
    <message>
        <source>No Google Index Data</source>
        <translation>Keine Google-Indexdaten</translation>
    </message>
    <message>
        <source>You have not collected Google Index data for this project yet, would you like to do so now?</source>
        <translation>Sie haben für dieses Projekt noch keine Google-Indexdaten abgerufen. Möchten Sie das jetzt tun?</translation>
    </message>
    <message>
        <source>Old Google Index Data</source>
        <translation>Veraltete Google-Indexdaten</translation>
    </message>
    <message>
        <source>It&apos;s been over a month since your last Google index refresh for this project, would you like to refresh this data now?</source>
        <translation>Die letzte Aktualisierung der Google-Indexdaten dieses Projekts liegt über einen Monat zurück. Möchten Sie die Daten jetzt aktualisieren?</translation>
    </message>
</context>
<context>
    <name>IndexCheck</name>
    <message>
        <source>The sitemap has no items to check.</source>
        <translation>Die Sitemap enthält keine Einträge, die geprüft werden können.</translation>
    </message>
    <message>
        <source>Input Required!</source>
        <translation>Eingabe erforderlich!</translation>
    </message>
    <message>
        <source>Enter the Google site index query.</source>
        <translation>Geben Sie die Google-Abfrage für den Index der Website ein.</translation>
    </message>
    <message>
        <source>1 line of the list could not be read (a quote left open, or no URL).</source>
        <translation>1 Zeile der Liste konnte nicht gelesen werden (ein nicht geschlossenes Anführungszeichen oder keine URL).</translation>
    </message>
    <message numerus="yes">
        <source>%Ln lines of the list could not be read (a quote left open, or no URL).</source>
        <translation>
            <numerusform>%Ln Zeile der Liste konnte nicht gelesen werden (ein nicht geschlossenes Anführungszeichen oder keine URL).</numerusform>
            <numerusform>%Ln Zeilen der Liste konnten nicht gelesen werden (nicht geschlossene Anführungszeichen oder keine URL).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search engine gave only results it had given before: the check ended after %Ln result pages.</source>
        <translation>
            <numerusform>Die Suchmaschine lieferte nur Ergebnisse, die sie schon geliefert hatte: Die Prüfung endete nach %Ln Ergebnisseite.</numerusform>
            <numerusform>Die Suchmaschine lieferte nur Ergebnisse, die sie schon geliefert hatte: Die Prüfung endete nach %Ln Ergebnisseiten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Result limit reached: the check read the first %L1 results; the engine may know more.</source>
        <translation>Ergebnisgrenze erreicht: Die Prüfung hat die ersten %L1 Ergebnisse gelesen; die Suchmaschine kennt möglicherweise mehr.</translation>
    </message>
    <message>
        <source>Google Results Limit</source>
        <translation>Ergebnisgrenze von Google</translation>
    </message>
    <message>
        <source>Your current Sitemap has over 500 pages.  Google limits the number of results it will provide on a given query to between 500 and 1,000 pages.  As a result the basic domain name query for your site may not return all of your indexed items. </source>
        <translation>Ihre aktuelle Sitemap umfasst mehr als 500 Seiten.  Google liefert zu einer Suchanfrage nur 500 bis 1.000 Ergebnisse.  Die einfache Abfrage nach dem Domainnamen Ihrer Website liefert daher möglicherweise nicht alle indexierten Seiten. </translation>
    </message>
    <message>
        <source>Data Collect Error</source>
        <translation>Fehler beim Abrufen der Daten</translation>
    </message>
    <message>
        <source>There was an error collecting the specified data: %1</source>
        <translation>Beim Abrufen der angegebenen Daten ist ein Fehler aufgetreten: %1</translation>
    </message>
    <message>
        <source>the result page lists %L1 results, but only %L2 of them could be read.</source>
        <translation>die Ergebnisseite nennt %L1 Ergebnisse, aber nur %L2 davon konnten gelesen werden.</translation>
    </message>
    <message>
        <source>the result page reports about %1 results, but none of them could be read.</source>
        <translation>die Ergebnisseite meldet etwa %1 Ergebnisse, aber keines davon konnte gelesen werden.</translation>
    </message>
    <message>
        <source>the page shows neither results nor a count of them.</source>
        <translation>die Seite zeigt weder Ergebnisse noch deren Anzahl.</translation>
    </message>
    <message>
        <source>The search engine&apos;s answer is not a result page.</source>
        <translation>Die Antwort der Suchmaschine ist keine Ergebnisseite.</translation>
    </message>
</context>
<context>
    <name>IndexNow</name>
    <message numerus="yes">
        <source>The search engines accepted %Ln URL(s).</source>
        <translation>
            <numerusform>Die Suchmaschinen haben %Ln URL angenommen.</numerusform>
            <numerusform>Die Suchmaschinen haben %Ln URLs angenommen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search engines accepted %Ln URL(s). %L1 changed page(s) on other hosts than %2 were left out.</source>
        <translation>
            <numerusform>Die Suchmaschinen haben %Ln URL angenommen. %L1 geänderte Seite(n) auf anderen Hosts als %2 wurde(n) ausgelassen.</numerusform>
            <numerusform>Die Suchmaschinen haben %Ln URLs angenommen. %L1 geänderte Seite(n) auf anderen Hosts als %2 wurde(n) ausgelassen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search engines received %Ln URL(s); they will use them once they have checked the key file %1.</source>
        <translation>
            <numerusform>Die Suchmaschinen haben %Ln URL erhalten; sie verwenden sie, sobald sie die Schlüsseldatei %1 geprüft haben.</numerusform>
            <numerusform>Die Suchmaschinen haben %Ln URLs erhalten; sie verwenden sie, sobald sie die Schlüsseldatei %1 geprüft haben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search engines received %Ln URL(s); they will use them once they have checked the key file %1. %L2 changed page(s) on other hosts than %3 were left out.</source>
        <translation>
            <numerusform>Die Suchmaschinen haben %Ln URL erhalten; sie verwenden sie, sobald sie die Schlüsseldatei %1 geprüft haben. %L2 geänderte Seite(n) auf anderen Hosts als %3 wurde(n) ausgelassen.</numerusform>
            <numerusform>Die Suchmaschinen haben %Ln URLs erhalten; sie verwenden sie, sobald sie die Schlüsseldatei %1 geprüft haben. %L2 geänderte Seite(n) auf anderen Hosts als %3 wurde(n) ausgelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The search engines refused the request as badly formed (HTTP 400). Nothing was marked as submitted.</source>
        <translation>Die Suchmaschinen haben die Anfrage als fehlerhaft abgelehnt (HTTP 400). Nichts wurde als übermittelt markiert.</translation>
    </message>
    <message>
        <source>The search engines found no valid key (HTTP 403): the file %1 must hold the key %2. Upload the key file into the site&apos;s root folder and try again. Nothing was marked as submitted.</source>
        <translation>Die Suchmaschinen haben keinen gültigen Schlüssel gefunden (HTTP 403): Die Datei %1 muss den Schlüssel %2 enthalten. Laden Sie die Schlüsseldatei in den Stammordner der Website hoch und versuchen Sie es erneut. Nichts wurde als übermittelt markiert.</translation>
    </message>
    <message>
        <source>The search engines refused the URLs (HTTP 422): they must all lie on %1, and the key must match the protocol. Nothing was marked as submitted.</source>
        <translation>Die Suchmaschinen haben die URLs abgelehnt (HTTP 422): Sie müssen alle auf %1 liegen, und der Schlüssel muss zum Protokoll passen. Nichts wurde als übermittelt markiert.</translation>
    </message>
    <message>
        <source>The search engines ask for fewer requests (HTTP 429 Too Many Requests). Try again later. Nothing was marked as submitted.</source>
        <translation>Die Suchmaschinen bitten um weniger Anfragen (HTTP 429 Too Many Requests). Versuchen Sie es später erneut. Nichts wurde als übermittelt markiert.</translation>
    </message>
    <message>
        <source>The search engines answered %1. Nothing was marked as submitted.</source>
        <translation>Die Suchmaschinen antworteten mit %1. Nichts wurde als übermittelt markiert.</translation>
    </message>
    <message>
        <source>The sitemap holds no http or https page to tell the search engines about.</source>
        <translation>Die Sitemap enthält keine http- oder https-Seite, die den Suchmaschinen gemeldet werden kann.</translation>
    </message>
    <message>
        <source>No page changed since the last submission (%1); the search engines were not notified.</source>
        <translation>Seit der letzten Übermittlung (%1) hat sich keine Seite geändert; die Suchmaschinen wurden nicht benachrichtigt.</translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %Ln URL(s) sent; nothing was marked as submitted.</source>
        <translation>
            <numerusform>Angehalten: %Ln URL gesendet; nichts wurde als übermittelt markiert.</numerusform>
            <numerusform>Angehalten: %Ln URLs gesendet; nichts wurde als übermittelt markiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not reach the IndexNow endpoint %1: %2. Nothing was marked as submitted.</source>
        <translation>Der IndexNow-Endpunkt %1 war nicht erreichbar: %2. Nichts wurde als übermittelt markiert.</translation>
    </message>
    <message>
        <source>IndexNow</source>
        <translation>IndexNow</translation>
    </message>
</context>
<context>
    <name>ItemDetails</name>
    <message>
        <source>Keywords: %1</source>
        <translation>Meta-Keywords: %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>Meta-Description: %1</translation>
    </message>
    <message>
        <source>Linked On: %1  Size: %L2k</source>
        <translation>Verlinkt auf: %1  Größe: %L2 KB</translation>
    </message>
    <message>
        <source>User Specified Start Page!</source>
        <translation>Vom Benutzer angegebene Startseite</translation>
    </message>
</context>
<context>
    <name>ItemDetailsWindow</name>
    <message>
        <source>ended</source>
        <translation>wurde beendet</translation>
    </message>
    <message>
        <source>crashed</source>
        <translation>ist abgestürzt</translation>
    </message>
    <message>
        <source>was killed</source>
        <translation>wurde abgebrochen</translation>
    </message>
    <message>
        <source>could not start or ended abnormally</source>
        <translation>konnte nicht starten oder wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>The page cannot be shown: the browser&apos;s page process %1 (exit code %2).</source>
        <translation>Die Seite kann nicht angezeigt werden: Der Seitenprozess des Browsers %1 (Exit-Code %2).</translation>
    </message>
</context>
<context>
    <name>ItemEdits</name>
    <message>
        <source>Set Custom Priority</source>
        <translation>Eigene Priorität festlegen</translation>
    </message>
    <message>
        <source>Enter a custom priority for this item (0-10)</source>
        <translation>Geben Sie eine eigene Priorität für diesen Eintrag ein (0–10)</translation>
    </message>
    <message>
        <source>Update User Notes</source>
        <translation>Notizen bearbeiten</translation>
    </message>
    <message>
        <source>Enter your user notes for this URL Item</source>
        <translation>Geben Sie Ihre Notizen zu diesem URL-Eintrag ein</translation>
    </message>
</context>
<context>
    <name>ItemLinks</name>
    <message>
        <source>Not a Web Address!</source>
        <translation>Keine Webadresse!</translation>
    </message>
    <message>
        <source>Only http:// and https:// addresses are opened from a project; this one is not opened: %1</source>
        <translation>Aus einem Projekt werden nur http://- und https://-Adressen geöffnet; diese Adresse wird nicht geöffnet: %1</translation>
    </message>
    <message>
        <source>Local folder not specified!</source>
        <translation>Kein lokaler Ordner angegeben!</translation>
    </message>
    <message>
        <source>No local folder has been specified for this project, this must be done in order to edit the local file!</source>
        <translation>Für dieses Projekt wurde kein lokaler Ordner angegeben. Das ist nötig, um die lokale Datei zu bearbeiten.</translation>
    </message>
    <message>
        <source>Invalid File Name!</source>
        <translation>Ungültiger Dateiname!</translation>
    </message>
    <message>
        <source>The local file corrosponding to this page could not be found!</source>
        <translation>Die lokale Datei zu dieser Seite wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>No Local Editor Found!</source>
        <translation>Kein lokales Bearbeitungsprogramm gefunden!</translation>
    </message>
    <message>
        <source>No defaul program could be found to handle the selected file type!</source>
        <translation>Für den gewählten Dateityp wurde kein Standardprogramm gefunden.</translation>
    </message>
</context>
<context>
    <name>LiveCollector</name>
    <message>
        <source>Invalid URL</source>
        <translation>Ungültige URL</translation>
    </message>
    <message>
        <source>Enter a full URL (include http://) to start  spidering!</source>
        <translation>Geben Sie eine vollständige URL (mit http://) ein, um die Suche zu starten.</translation>
    </message>
</context>
<context>
    <name>LocalCollector</name>
    <message>
        <source>Input Required!</source>
        <translation>Eingabe erforderlich!</translation>
    </message>
    <message>
        <source>Please select a starting folder to continue!</source>
        <translation>Bitte wählen Sie einen Startordner, um fortzufahren.</translation>
    </message>
    <message>
        <source>Please enter a full URL Prefix for your files (include http:// and trailing /)</source>
        <translation>Bitte geben Sie ein vollständiges URL-Präfix für Ihre Dateien ein (mit http:// und abschließendem /).</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Data Required!</source>
        <translation>Daten erforderlich!</translation>
    </message>
</context>
<context>
    <name>NeedsItems</name>
    <message>
        <source>No Sitemap Items!</source>
        <translation>Keine Sitemap-Einträge!</translation>
    </message>
    <message>
        <source>There are no items in your Sitemap, please add items to continue!</source>
        <translation>Ihre Sitemap enthält keine Einträge. Bitte fügen Sie Einträge hinzu, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <source>libcurl could not be initialised</source>
        <translation>libcurl konnte nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>libcurl could not create a transfer</source>
        <translation>libcurl konnte keine Übertragung anlegen</translation>
    </message>
    <message>
        <source>libcurl could not create a transfer set</source>
        <translation>libcurl konnte keine Übertragungsgruppe anlegen</translation>
    </message>
</context>
<context>
    <name>OutputOrder</name>
    <message>
        <source>Current List Order</source>
        <translation>Reihenfolge der aktuellen Liste</translation>
    </message>
    <message>
        <source>By URL Alphabetic</source>
        <translation>Alphabetisch nach URL</translation>
    </message>
    <message>
        <source>By Priority</source>
        <translation>Nach Priorität</translation>
    </message>
    <message>
        <source>By Last Modified</source>
        <translation>Nach Änderungsdatum</translation>
    </message>
</context>
<context>
    <name>ProductInfo</name>
    <message>
        <source>Sitemap Varnolt v </source>
        <translation>Sitemap Varnolt v </translation>
    </message>
    <message>
        <source>Free software for web site owners - varnolt.example</source>
        <translation>Freie Software für Website-Betreiber – varnolt.example</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Generating Sitemap...</source>
        <translation>Sitemap wird erstellt...</translation>
    </message>
    <message>
        <source>Removing Duplicate Entries...</source>
        <translation>Doppelte Einträge werden entfernt...</translation>
    </message>
    <message>
        <source>Processed %L1 (%2%)</source>
        <translation>Verarbeitet: %L1 (%2 %)</translation>
    </message>
    <message>
        <source>Preparing Summary Report...</source>
        <translation>Zusammenfassung wird erstellt...</translation>
    </message>
    <message>
        <source>URLs Collected So Far: %L1 (%2% of the file read)</source>
        <translation>Bisher erfasste URLs: %L1 (%2 % der Datei gelesen)</translation>
    </message>
    <message>
        <source>JavaScript rendering, 1 page at once</source>
        <translation>JavaScript-Rendering, 1 Seite gleichzeitig</translation>
    </message>
    <message numerus="yes">
        <source>JavaScript rendering, %n pages at once</source>
        <translation>
            <numerusform>JavaScript-Rendering, %n Seite gleichzeitig</numerusform>
            <numerusform>JavaScript-Rendering, %n Seiten gleichzeitig</numerusform>
        </translation>
    </message>
    <message>
        <source>JavaScript rendering, 1 page at once, %L1 failed to render</source>
        <translation>JavaScript-Rendering, 1 Seite gleichzeitig, %L1 fehlgeschlagen</translation>
    </message>
    <message numerus="yes">
        <source>JavaScript rendering, %n pages at once, %L1 failed to render</source>
        <translation>
            <numerusform>JavaScript-Rendering, %n Seite gleichzeitig, %L1 fehlgeschlagen</numerusform>
            <numerusform>JavaScript-Rendering, %n Seiten gleichzeitig, %L1 fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Fetching robots.txt...</source>
        <translation>robots.txt wird abgerufen...</translation>
    </message>
    <message>
        <source>Sitemapping In Progress...</source>
        <translation>Website wird durchsucht...</translation>
    </message>
    <message>
        <source>Reading the site&apos;s sitemaps...</source>
        <translation>Die Sitemaps der Website werden gelesen...</translation>
    </message>
    <message>
        <source>Site Mapping In Progress...</source>
        <translation>Website wird erfasst...</translation>
    </message>
    <message>
        <source>FTP Site Mapping In Progress...</source>
        <translation>FTP-Ordner wird erfasst...</translation>
    </message>
    <message>
        <source>URLs Collected So far: %L1</source>
        <translation>Bisher erfasste URLs: %L1</translation>
    </message>
    <message>
        <source>URLs Collected So Far: %L1</source>
        <translation>Bisher erfasste URLs: %L1</translation>
    </message>
    <message>
        <source>Known URLs Left to Spider: %L1</source>
        <translation>Bekannte, noch zu durchsuchende URLs: %L1</translation>
    </message>
    <message>
        <source>URLs In Sitemap:  %L1</source>
        <translation>URLs in der Sitemap:  %L1</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Approximate Time Remaining:  Calculating...</source>
        <translation>Geschätzte Restzeit:  wird berechnet...</translation>
    </message>
    <message>
        <source>Approximate Time Remaining:  %1<byte value="xd"/>
</source>
        <translation>Geschätzte Restzeit:  %1<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Data Synchronization In Progress...</source>
        <translation>Daten werden abgeglichen...</translation>
    </message>
    <message>
        <source>URLs Synchronized So Far: %L1</source>
        <translation>Bisher abgeglichene URLs: %L1</translation>
    </message>
    <message>
        <source>Known URLs Left to Synchronize: %L1</source>
        <translation>Bekannte, noch abzugleichende URLs: %L1</translation>
    </message>
    <message>
        <source>Approximate Google Index Count: %1</source>
        <translation>Ungefähre Anzahl im Google-Index: %L1</translation>
    </message>
    <message>
        <source>Refreshing Google Index Data...</source>
        <translation>Google-Indexdaten werden aktualisiert...</translation>
    </message>
    <message>
        <source>Index Items Scanned So Far: %1</source>
        <translation>Bisher geprüfte Indexeinträge: %L1</translation>
    </message>
    <message>
        <source>Approximate Google Index Count: Querying...</source>
        <translation>Ungefähre Anzahl im Google-Index: wird abgefragt...</translation>
    </message>
    <message>
        <source>Checking URLs Missing from This Project...</source>
        <translation>URLs, die in diesem Projekt fehlen, werden geprüft...</translation>
    </message>
    <message>
        <source>URLs Checked So Far: %L1</source>
        <translation>Bisher geprüfte URLs: %L1</translation>
    </message>
    <message>
        <source>URLs Left to Check: %L1</source>
        <translation>Noch zu prüfende URLs: %L1</translation>
    </message>
    <message>
        <source>Reading the published sitemap...</source>
        <translation>Die veröffentlichte Sitemap wird gelesen...</translation>
    </message>
    <message>
        <source>Sitemap Files Read So Far: %L1</source>
        <translation>Bisher gelesene Sitemap-Dateien: %L1</translation>
    </message>
    <message>
        <source>URLs Read So Far: %L1</source>
        <translation>Bisher gelesene URLs: %L1</translation>
    </message>
    <message>
        <source>Uploading %1</source>
        <translation>%1 wird hochgeladen</translation>
    </message>
    <message>
        <source>Sitemap generation complete.</source>
        <translation>Die Sitemap wurde erstellt.</translation>
    </message>
    <message>
        <source>Items Written: %L1</source>
        <translation>Geschriebene Einträge: %L1</translation>
    </message>
    <message>
        <source>Items Remaining: %L1</source>
        <translation>Verbleibende Einträge: %L1</translation>
    </message>
    <message numerus="yes">
        <source>Notifying the search engines (IndexNow): %Ln URL(s) of %L1 sent</source>
        <translation>
            <numerusform>Suchmaschinen werden benachrichtigt (IndexNow): %Ln von %L1 URLs gesendet</numerusform>
            <numerusform>Suchmaschinen werden benachrichtigt (IndexNow): %Ln von %L1 URLs gesendet</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>Could not save project file &quot;%1&quot;: %2</source>
        <translation>Die Projektdatei „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Could not save the project: it has no file name</source>
        <translation>Das Projekt konnte nicht gespeichert werden: Es hat keinen Dateinamen.</translation>
    </message>
    <message>
        <source>Could not read project file &quot;%1&quot;: %2</source>
        <translation>Die Projektdatei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es handelt sich um einen Ordner</translation>
    </message>
    <message>
        <source>not enough memory to hold it</source>
        <translation>nicht genug Arbeitsspeicher, um sie aufzunehmen</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>it is not a readable XML document</source>
        <translation>sie ist kein lesbares XML-Dokument</translation>
    </message>
    <message>
        <source>Could not read project file &quot;%1&quot;: it is not a readable XML document (line %2: %3)</source>
        <translation>Die Projektdatei „%1“ konnte nicht gelesen werden: Sie ist kein lesbares XML-Dokument (Zeile %2: %3)</translation>
    </message>
    <message>
        <source>Could not read project file &quot;%1&quot;: it is not a Sitemap Varnolt project (its root element is &quot;%2&quot;)</source>
        <translation>Die Projektdatei „%1“ konnte nicht gelesen werden: Sie ist kein Sitemap-Varnolt-Projekt (ihr Wurzelelement ist „%2“)</translation>
    </message>
    <message>
        <source>Could not read project file &quot;%1&quot;: the XML is broken at line %2: %3</source>
        <translation>Die Projektdatei „%1“ konnte nicht gelesen werden: Das XML ist in Zeile %2 fehlerhaft: %3</translation>
    </message>
    <message>
        <source>the XML is broken</source>
        <translation>das XML ist fehlerhaft</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>nicht genug Arbeitsspeicher, um sie zu lesen</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>attribute &quot;%1&quot; is not True or False (%2)</source>
        <translation>Attribut „%1“ ist weder True noch False (%2)</translation>
    </message>
    <message>
        <source>attribute &quot;%1&quot; is not a date (%2)</source>
        <translation>Attribut „%1“ ist kein Datum (%2)</translation>
    </message>
    <message>
        <source>more items than a site map can hold</source>
        <translation>mehr Einträge, als eine Sitemap aufnehmen kann</translation>
    </message>
    <message>
        <source>item %1 (line %2): attribute &quot;%3&quot; is missing</source>
        <translation>Eintrag %1 (Zeile %2): Attribut „%3“ fehlt</translation>
    </message>
    <message>
        <source>item %1 (line %2): attribute &quot;%3&quot; is not %4 (%5)</source>
        <translation>Eintrag %1 (Zeile %2): Attribut „%3“ ist nicht %4 (%5)</translation>
    </message>
    <message>
        <source>True or False</source>
        <translation>True oder False</translation>
    </message>
    <message>
        <source>a 32-bit whole number</source>
        <translation>eine ganze 32-Bit-Zahl</translation>
    </message>
    <message>
        <source>a whole number from 0 to 255</source>
        <translation>eine ganze Zahl von 0 bis 255</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Option Files|*.opt</source>
        <translation>Optionsdateien|*.opt</translation>
    </message>
    <message>
        <source>Save Project...</source>
        <translation>Projekt speichern...</translation>
    </message>
    <message>
        <source>Save Error!</source>
        <translation>Fehler beim Speichern!</translation>
    </message>
    <message>
        <source>There was an error saving your project: </source>
        <translation>Beim Speichern Ihres Projekts ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Save Changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Would you like to save your changes to this project?</source>
        <translation>Möchten Sie die Änderungen an diesem Projekt speichern?</translation>
    </message>
    <message>
        <source>the printer could not be started</source>
        <translation>der Drucker konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>a new page could not be started</source>
        <translation>es konnte keine neue Seite begonnen werden</translation>
    </message>
    <message>
        <source>No Keyring Available!</source>
        <translation>Kein Schlüsselbund verfügbar!</translation>
    </message>
    <message>
        <source>No desktop keyring is available, so the FTP password is kept only until the program ends. It is not written to the project file.</source>
        <translation>Es ist kein Schlüsselbund der Arbeitsumgebung verfügbar. Das FTP-Passwort wird daher nur bis zum Programmende aufbewahrt und nicht in die Projektdatei geschrieben.</translation>
    </message>
    <message>
        <source>Project Load Error</source>
        <translation>Fehler beim Laden des Projekts</translation>
    </message>
    <message>
        <source>There was an error loading your project: </source>
        <translation>Beim Laden Ihres Projekts ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Invalid Parameter</source>
        <translation>Ungültiger Parameter</translation>
    </message>
    <message>
        <source>Invalid command line, or file not found!</source>
        <translation>Ungültige Befehlszeile oder Datei nicht gefunden!</translation>
    </message>
</context>
<context>
    <name>RemoveItems</name>
    <message>
        <source>Remove Items?</source>
        <translation>Einträge entfernen?</translation>
    </message>
    <message>
        <source>This will permenantly remove the selected items and all associated data, are you sure you want to continue?</source>
        <translation>Damit werden die ausgewählten Einträge mit allen zugehörigen Daten endgültig entfernt. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Remove and Ignore Items?</source>
        <translation>Einträge entfernen und ignorieren?</translation>
    </message>
    <message>
        <source>This will permenantly remove the selected items and all associated data and add them to your ignore list, are you sure you want to continue?</source>
        <translation>Damit werden die ausgewählten Einträge mit allen zugehörigen Daten endgültig entfernt und in Ihre Ignorierliste aufgenommen. Möchten Sie wirklich fortfahren?</translation>
    </message>
</context>
<context>
    <name>Rendering</name>
    <message>
        <source>JavaScript Rendering</source>
        <translation>JavaScript-Rendering</translation>
    </message>
    <message>
        <source>VARNOLT_RENDER names %1, which is no program that can be run. Rendering JavaScript needs the helper program %2.</source>
        <translation>VARNOLT_RENDER verweist auf %1, das kein ausführbares Programm ist. Für das JavaScript-Rendering wird das Hilfsprogramm %2 benötigt.</translation>
    </message>
    <message>
        <source>Rendering JavaScript needs the helper program %1, which was found neither beside this program (%2) nor in %3. Install it with the program, or set VARNOLT_RENDER to its path.</source>
        <translation>Für das JavaScript-Rendering wird das Hilfsprogramm %1 benötigt; es wurde weder neben diesem Programm (%2) noch in %3 gefunden. Installieren Sie es mit dem Programm oder setzen Sie VARNOLT_RENDER auf seinen Pfad.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Beginning Sitemap Collection at: %1</source>
        <translation>Beginn der Sitemap-Erfassung: %1</translation>
    </message>
    <message>
        <source>Starting at URL: %1</source>
        <translation>Start-URL: %1</translation>
    </message>
    <message>
        <source>Starting in Local Folder: %1</source>
        <translation>Start im lokalen Ordner: %1</translation>
    </message>
    <message>
        <source>Starting From FTP Folder: %1</source>
        <translation>Start im FTP-Ordner: %1</translation>
    </message>
    <message>
        <source>Starting Import From: %1 (%2)</source>
        <translation>Import aus: %1 (%2)</translation>
    </message>
    <message>
        <source>Starting Import From: %1 (%2, detected)</source>
        <translation>Import aus: %1 (%2, erkannt)</translation>
    </message>
    <message>
        <source>Fetching robots.txt...</source>
        <translation>robots.txt wird abgerufen...</translation>
    </message>
    <message>
        <source>Reading the site&apos;s sitemaps...</source>
        <translation>Die Sitemaps der Website werden gelesen...</translation>
    </message>
    <message>
        <source>No sitemap of the site was read.</source>
        <translation>Es wurde keine Sitemap der Website gelesen.</translation>
    </message>
    <message>
        <source>%L1 URLs read from %L2 sitemap files; %L3 of them were not reached through links and were queued.</source>
        <translation>%L1 URLs aus %L2 Sitemap-Dateien gelesen; %L3 davon waren über keinen Link erreichbar und wurden eingereiht.</translation>
    </message>
    <message>
        <source>User Clicked Stop!</source>
        <translation>Vom Benutzer angehalten!</translation>
    </message>
    <message>
        <source>Collection Stopped by User!</source>
        <translation>Erfassung vom Benutzer angehalten!</translation>
    </message>
    <message>
        <source>Stop Complete!</source>
        <translation>Anhalten abgeschlossen!</translation>
    </message>
    <message>
        <source>Page limit reached: the crawl ended after %L1 pages with %L2 known URLs left to spider.</source>
        <translation>Seitenlimit erreicht: Das Durchsuchen endete nach %L1 Seiten, %L2 bekannte URLs wurden nicht mehr besucht.</translation>
    </message>
    <message>
        <source>Depth limit reached: links more than %L1 links away from the start page were not followed.</source>
        <translation>Tiefenlimit erreicht: Links, die mehr als %L1 Links von der Startseite entfernt sind, wurden nicht verfolgt.</translation>
    </message>
    <message>
        <source>Query limit reached: %L1 links were not followed because their page already had %L2 query-string variants:</source>
        <translation>Abfragelimit erreicht: %L1 Links wurden nicht verfolgt, weil ihre Seite bereits %L2 Varianten mit Abfrageparametern hatte:</translation>
    </message>
    <message>
        <source>%1?... (%L2 left out)</source>
        <translation>%1?... (%L2 ausgelassen)</translation>
    </message>
    <message>
        <source>and %L1 more pages</source>
        <translation>und %L1 weitere Seiten</translation>
    </message>
    <message>
        <source>Rendering JavaScript: %1 pages at once, done after %2 ms without requests, at most %3 s a page.</source>
        <translation>JavaScript-Rendering: %1 Seiten gleichzeitig, fertig nach %2 ms ohne Anfragen, höchstens %3 s je Seite.</translation>
    </message>
    <message>
        <source>Rendering JavaScript: %1 page at once, done after %2 ms without requests, at most %3 s a page.</source>
        <translation>JavaScript-Rendering: %1 Seite gleichzeitig, fertig nach %2 ms ohne Anfragen, höchstens %3 s je Seite.</translation>
    </message>
    <message>
        <source>Pages were rendered with JavaScript: %L1 pages failed to render.</source>
        <translation>Die Seiten wurden mit JavaScript gerendert: %L1 Seiten konnten nicht gerendert werden.</translation>
    </message>
    <message>
        <source>Pages were rendered with JavaScript: %L1 page failed to render.</source>
        <translation>Die Seiten wurden mit JavaScript gerendert: %L1 Seite konnte nicht gerendert werden.</translation>
    </message>
    <message>
        <source>Collection Summary:</source>
        <translation>Zusammenfassung der Erfassung:</translation>
    </message>
    <message numerus="yes">
        <source>%Ln total pages were spidered!</source>
        <translation>
            <numerusform>Insgesamt wurde %Ln Seite durchsucht!</numerusform>
            <numerusform>Insgesamt wurden %Ln Seiten durchsucht!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln new and unique URLs mapped!</source>
        <translation>
            <numerusform>%Ln neue, eindeutige URL erfasst!</numerusform>
            <numerusform>%Ln neue, eindeutige URLs erfasst!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln duplicate items were found!</source>
        <translation>
            <numerusform>%Ln doppelter Eintrag wurde gefunden!</numerusform>
            <numerusform>%Ln doppelte Einträge wurden gefunden!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were ignored based on advanced options settings!</source>
        <translation>
            <numerusform>%Ln Eintrag wurde aufgrund der erweiterten Optionen ignoriert!</numerusform>
            <numerusform>%Ln Einträge wurden aufgrund der erweiterten Optionen ignoriert!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were ignored due to invalid extensions!</source>
        <translation>
            <numerusform>%Ln Eintrag wurde wegen einer ungültigen Dateiendung ignoriert!</numerusform>
            <numerusform>%Ln Einträge wurden wegen ungültiger Dateiendungen ignoriert!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items returned an error when spidering!</source>
        <translation>
            <numerusform>Bei %Ln Eintrag trat beim Durchsuchen ein Fehler auf!</numerusform>
            <numerusform>Bei %Ln Einträgen trat beim Durchsuchen ein Fehler auf!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were left out by an X-Robots-Tag noindex header!</source>
        <translation>
            <numerusform>%Ln Eintrag wurde wegen eines X-Robots-Tag-Headers „noindex“ ausgelassen!</numerusform>
            <numerusform>%Ln Einträge wurden wegen eines X-Robots-Tag-Headers „noindex“ ausgelassen!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were left out for a canonical link to another page!</source>
        <translation>
            <numerusform>%Ln Eintrag wurde wegen eines kanonischen Links auf eine andere Seite ausgelassen!</numerusform>
            <numerusform>%Ln Einträge wurden wegen eines kanonischen Links auf eine andere Seite ausgelassen!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items have a canonical link to another host!</source>
        <translation>
            <numerusform>%Ln Eintrag hat einen kanonischen Link auf einen anderen Host!</numerusform>
            <numerusform>%Ln Einträge haben einen kanonischen Link auf einen anderen Host!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were found only in the site&apos;s sitemaps!</source>
        <translation>
            <numerusform>%Ln Eintrag wurde nur in den Sitemaps der Website gefunden!</numerusform>
            <numerusform>%Ln Einträge wurden nur in den Sitemaps der Website gefunden!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were missing an HTML &lt;title&gt; tag!</source>
        <translation>
            <numerusform>Bei %Ln Eintrag fehlte das HTML-Tag &lt;title&gt;!</numerusform>
            <numerusform>Bei %Ln Einträgen fehlte das HTML-Tag &lt;title&gt;!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were missing the meta keywords tag!</source>
        <translation>
            <numerusform>Bei %Ln Eintrag fehlte das Meta-Tag „keywords“!</numerusform>
            <numerusform>Bei %Ln Einträgen fehlte das Meta-Tag „keywords“!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were missing the meta description tag!</source>
        <translation>
            <numerusform>Bei %Ln Eintrag fehlte das Meta-Tag „description“!</numerusform>
            <numerusform>Bei %Ln Einträgen fehlte das Meta-Tag „description“!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items named language alternates (hreflang)!</source>
        <translation>
            <numerusform>%Ln Eintrag nannte Sprachvarianten (hreflang)!</numerusform>
            <numerusform>%Ln Einträge nannten Sprachvarianten (hreflang)!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln images were found on the pages!</source>
        <translation>
            <numerusform>%Ln Bild wurde auf den Seiten gefunden!</numerusform>
            <numerusform>%Ln Bilder wurden auf den Seiten gefunden!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln items were longer than the maximum URL length!</source>
        <translation>
            <numerusform>%Ln Eintrag war länger als die maximale URL-Länge!</numerusform>
            <numerusform>%Ln Einträge waren länger als die maximale URL-Länge!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln URLs lay outside the site&apos;s URL prefix!</source>
        <translation>
            <numerusform>%Ln URL lag außerhalb des URL-Präfixes der Website!</numerusform>
            <numerusform>%Ln URLs lagen außerhalb des URL-Präfixes der Website!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln requests were not successful GET requests!</source>
        <translation>
            <numerusform>%Ln Anfrage war keine erfolgreiche GET-Anfrage!</numerusform>
            <numerusform>%Ln Anfragen waren keine erfolgreichen GET-Anfragen!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln captures did not have the status 200!</source>
        <translation>
            <numerusform>%Ln Aufzeichnung hatte nicht den Status 200!</numerusform>
            <numerusform>%Ln Aufzeichnungen hatten nicht den Status 200!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln captures were not HTML pages!</source>
        <translation>
            <numerusform>%Ln Aufzeichnung war keine HTML-Seite!</numerusform>
            <numerusform>%Ln Aufzeichnungen waren keine HTML-Seiten!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln sitemap files could not be read whole!</source>
        <translation>
            <numerusform>%Ln Sitemap-Datei konnte nicht vollständig gelesen werden!</numerusform>
            <numerusform>%Ln Sitemap-Dateien konnten nicht vollständig gelesen werden!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln lines could not be read!</source>
        <translation>
            <numerusform>%Ln Zeile konnte nicht gelesen werden!</numerusform>
            <numerusform>%Ln Zeilen konnten nicht gelesen werden!</numerusform>
        </translation>
    </message>
    <message>
        <source>Missing Title Summary:</source>
        <translation>Übersicht fehlender Titel:</translation>
    </message>
    <message>
        <source>Missing Meta Keywords Summary:</source>
        <translation>Übersicht fehlender Meta-Keywords:</translation>
    </message>
    <message>
        <source>Missing Meta Description Summary:</source>
        <translation>Übersicht fehlender Meta-Descriptions:</translation>
    </message>
    <message>
        <source>Spider Errors Summary: (Including URLs that exceeded Max Length)</source>
        <translation>Übersicht der Fehler beim Durchsuchen: (einschließlich URLs über der maximalen Länge)</translation>
    </message>
    <message>
        <source>Spider Error Reasons:</source>
        <translation>Gründe der Fehler beim Durchsuchen:</translation>
    </message>
    <message>
        <source>Render Errors Summary:</source>
        <translation>Übersicht der Fehler beim Rendern:</translation>
    </message>
    <message>
        <source>404 Errors Summary:</source>
        <translation>Übersicht der 404-Fehler:</translation>
    </message>
    <message>
        <source>Invalid Extensions Summary:</source>
        <translation>Übersicht ungültiger Dateiendungen:</translation>
    </message>
    <message>
        <source>X-Robots-Tag Noindex Summary:</source>
        <translation>Übersicht X-Robots-Tag „noindex“:</translation>
    </message>
    <message>
        <source>Canonical Links Summary: (pages left out, with the page their canonical link names)</source>
        <translation>Übersicht kanonischer Links: (ausgelassene Seiten, mit der Seite, die ihr kanonischer Link nennt)</translation>
    </message>
    <message>
        <source>Canonical Links to Other Hosts Summary:</source>
        <translation>Übersicht kanonischer Links auf andere Hosts:</translation>
    </message>
    <message>
        <source>Conflicting Canonical Links Summary: (ignored, the pages are listed)</source>
        <translation>Übersicht widersprüchlicher kanonischer Links: (ignoriert, die Seiten sind aufgeführt)</translation>
    </message>
    <message>
        <source>Found Only in the Site&apos;s Sitemaps Summary:</source>
        <translation>Übersicht der nur in den Sitemaps der Website gefundenen Seiten:</translation>
    </message>
    <message>
        <source>Site Sitemap Problems:</source>
        <translation>Probleme mit den Sitemaps der Website:</translation>
    </message>
    <message>
        <source>Paths Too Long to Read (not mapped):</source>
        <translation>Pfade, die zum Lesen zu lang sind (nicht erfasst):</translation>
    </message>
    <message numerus="yes">
        <source>%Ln links lead out of the folder (not followed):</source>
        <translation>
            <numerusform>%Ln Verknüpfung führt aus dem Ordner hinaus (nicht verfolgt):</numerusform>
            <numerusform>%Ln Verknüpfungen führen aus dem Ordner hinaus (nicht verfolgt):</numerusform>
        </translation>
    </message>
    <message>
        <source>Lines That Could Not Be Read:</source>
        <translation>Zeilen, die nicht gelesen werden konnten:</translation>
    </message>
    <message>
        <source>Sitemaps That Could Not Be Read:</source>
        <translation>Sitemaps, die nicht gelesen werden konnten:</translation>
    </message>
    <message>
        <source>Linked on: %1</source>
        <translation>Verlinkt auf: %1</translation>
    </message>
    <message>
        <source>Linked On: %1</source>
        <translation>Verlinkt auf: %1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Grund: %1</translation>
    </message>
    <message>
        <source>Canonical: %1</source>
        <translation>Kanonisch: %1</translation>
    </message>
    <message>
        <source>Canonical links (%1): %2</source>
        <translation>Kanonische Links (%1): %2</translation>
    </message>
    <message>
        <source>Canonical links: %1</source>
        <translation>Kanonische Links: %1</translation>
    </message>
    <message>
        <source>Listed In: %1</source>
        <translation>Aufgeführt in: %1</translation>
    </message>
    <message>
        <source>Not Found!</source>
        <translation>Nicht gefunden!</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Line %L1: %2: %3</source>
        <translation>Zeile %L1: %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>... and %L1 more.</source>
        <translation>... und %L1 weitere.</translation>
    </message>
    <message>
        <source>The file could not be read to its end (after line %L1): %2</source>
        <translation>Die Datei konnte nicht bis zum Ende gelesen werden (nach Zeile %L1): %2</translation>
    </message>
    <message>
        <source>FTP Folder Sitemapping does not validate page titles and meta tags.</source>
        <translation>Beim Erfassen eines FTP-Ordners werden Seitentitel und Meta-Tags nicht geprüft.</translation>
    </message>
    <message>
        <source>Importing a list of URLs does not validate page titles and meta tags.</source>
        <translation>Beim Import einer URL-Liste werden Seitentitel und Meta-Tags nicht geprüft.</translation>
    </message>
    <message>
        <source>If the Verify and Synchronize with Live Website option is checked you will be taken to the View Sitemap screen to finish collecting title and meta tags for your pages when you close this report.</source>
        <translation>Ist die Option „Mit der Live-Website prüfen und abgleichen“ aktiviert, gelangen Sie beim Schließen dieses Berichts in den Sitemap-Editor, der die Titel und Meta-Tags Ihrer Seiten fertig erfasst.</translation>
    </message>
    <message>
        <source>If the option was not checked you can collect the data at any time from the View Sitemap screen by selecting all items and pressing F5.</source>
        <translation>Ist die Option nicht aktiviert, können Sie die Daten jederzeit im Sitemap-Editor erfassen: Wählen Sie alle Einträge aus und drücken Sie F5.</translation>
    </message>
</context>
<context>
    <name>RobotsTxt</name>
    <message>
        <source>No robots.txt rules</source>
        <translation>Keine Regeln in robots.txt</translation>
    </message>
    <message>
        <source>No rule matches</source>
        <translation>Keine Regel passt</translation>
    </message>
    <message>
        <source>robots.txt itself is always allowed</source>
        <translation>robots.txt selbst ist immer erlaubt</translation>
    </message>
    <message>
        <source>robots.txt was not read: stopped by the user</source>
        <translation>robots.txt wurde nicht gelesen: vom Benutzer angehalten</translation>
    </message>
    <message>
        <source>robots.txt redirects more than 5 times: treated as missing</source>
        <translation>robots.txt leitet mehr als 5-mal weiter: als fehlend behandelt</translation>
    </message>
    <message>
        <source>robots.txt could not be read (%1): everything disallowed</source>
        <translation>robots.txt konnte nicht gelesen werden (%1): alles gesperrt</translation>
    </message>
    <message>
        <source>robots.txt answered HTTP %1: everything disallowed</source>
        <translation>robots.txt antwortete mit HTTP %1: alles gesperrt</translation>
    </message>
    <message>
        <source>robots.txt answered HTTP %1: everything allowed</source>
        <translation>robots.txt antwortete mit HTTP %1: alles erlaubt</translation>
    </message>
</context>
<context>
    <name>RunWorker</name>
    <message>
        <source>an error of unknown kind</source>
        <translation>ein Fehler unbekannter Art</translation>
    </message>
</context>
<context>
    <name>SiteMapModel</name>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Change Freq</source>
        <translation>Häufigkeit</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Treffer</translation>
    </message>
</context>
<context>
    <name>SitemapComparison</name>
    <message>
        <source>The sitemap file could not be read: %1</source>
        <translation>Die Sitemap-Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The comparison was stopped before the published sitemap was read.</source>
        <translation>Der Vergleich wurde angehalten, bevor die veröffentlichte Sitemap gelesen war.</translation>
    </message>
    <message>
        <source>nothing was read</source>
        <translation>es wurde nichts gelesen</translation>
    </message>
    <message>
        <source>The published sitemap could not be read: %1</source>
        <translation>Die veröffentlichte Sitemap konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Please enter the address of your published sitemap or the path of a sitemap file to continue!</source>
        <translation>Bitte geben Sie die Adresse Ihrer veröffentlichten Sitemap oder den Pfad einer Sitemap-Datei ein, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>SitemapReader</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>nicht genug Arbeitsspeicher, um sie zu lesen</translation>
    </message>
    <message>
        <source>the XML is broken at line %1: %2</source>
        <translation>das XML ist in Zeile %1 fehlerhaft: %2</translation>
    </message>
    <message>
        <source>it is not a sitemap (its namespace is &quot;%1&quot;)</source>
        <translation>es ist keine Sitemap (ihr Namensraum ist „%1“)</translation>
    </message>
    <message>
        <source>it is not a sitemap (its root element is &quot;%1&quot;)</source>
        <translation>es ist keine Sitemap (ihr Wurzelelement ist „%1“)</translation>
    </message>
    <message>
        <source>the XML is broken</source>
        <translation>das XML ist fehlerhaft</translation>
    </message>
    <message>
        <source>the XML ends early</source>
        <translation>das XML endet vorzeitig</translation>
    </message>
    <message>
        <source>it is not a sitemap (line %1 is no http or https URL)</source>
        <translation>es ist keine Sitemap (Zeile %1 ist keine http- oder https-URL)</translation>
    </message>
    <message>
        <source>the gzip data could not be unpacked</source>
        <translation>die gzip-Daten konnten nicht entpackt werden</translation>
    </message>
    <message>
        <source>the sitemap is larger than %1 bytes uncompressed</source>
        <translation>die Sitemap ist entpackt größer als %1 Byte</translation>
    </message>
    <message>
        <source>the gzip data ends early</source>
        <translation>die gzip-Daten enden vorzeitig</translation>
    </message>
    <message>
        <source>the gzip data is damaged</source>
        <translation>die gzip-Daten sind beschädigt</translation>
    </message>
</context>
<context>
    <name>SitemapWalk</name>
    <message>
        <source>not an http or https address; not read</source>
        <translation>keine http- oder https-Adresse; nicht gelesen</translation>
    </message>
    <message>
        <source>more than %1 sitemap files; this one and those after it were not read</source>
        <translation>mehr als %1 Sitemap-Dateien; diese und alle folgenden wurden nicht gelesen</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <source>%1 entries passed over (empty, too long, or beyond %2 a file)</source>
        <translation>%1 Einträge übergangen (leer, zu lang oder über %2 pro Datei hinaus)</translation>
    </message>
    <message>
        <source>an index nested in more than %1 other index; its sitemaps were not read</source>
        <translation>ein Index, der in mehr als %1 anderen Index verschachtelt ist; seine Sitemaps wurden nicht gelesen</translation>
    </message>
    <message>
        <source>more than %1 URLs; the rest were not kept</source>
        <translation>mehr als %1 URLs; der Rest wurde nicht übernommen</translation>
    </message>
</context>
<context>
    <name>TagSync</name>
    <message>
        <source>Select the items to synchronize first.</source>
        <translation>Wählen Sie zuerst die Einträge aus, die abgeglichen werden sollen.</translation>
    </message>
</context>
<context>
    <name>Time</name>
    <message numerus="yes">
        <source>%n Days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hours</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Seconds</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>The files were not uploaded: %1</source>
        <translation>Die Dateien wurden nicht hochgeladen: %1</translation>
    </message>
    <message>
        <source>Upload Completed Successfully!</source>
        <translation>Die Dateien wurden erfolgreich hochgeladen.</translation>
    </message>
    <message>
        <source>Upload Complete!</source>
        <translation>Hochladen abgeschlossen!</translation>
    </message>
    <message>
        <source>FTP Error!</source>
        <translation>FTP-Fehler!</translation>
    </message>
    <message>
        <source>FTP Upload Error - %1!</source>
        <translation>Fehler beim Hochladen per FTP – %1!</translation>
    </message>
    <message>
        <source>Upload Stopped!</source>
        <translation>Hochladen angehalten!</translation>
    </message>
    <message>
        <source>Upload Stopped by User!</source>
        <translation>Das Hochladen wurde vom Benutzer angehalten.</translation>
    </message>
</context>
<context>
    <name>varnolt::app::AboutWindow</name>
    <message>
        <source>&lt;p&gt;Sitemap Varnolt is built with these libraries, each under its own licence:&lt;/p&gt;&lt;ul&gt;</source>
        <translation>&lt;p&gt;Sitemap Varnolt verwendet die folgenden Bibliotheken, jede unter ihrer eigenen Lizenz:&lt;/p&gt;&lt;ul&gt;</translation>
    </message>
    <message>
        <source>&lt;/ul&gt;&lt;p&gt;Qt is used as shared libraries, which you may replace with your own build of Qt. The Qt source code is available from &lt;a href=&quot;https://download.qt.io/&quot;&gt;download.qt.io&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;/ul&gt;&lt;p&gt;Qt wird als gemeinsam genutzte Bibliotheken eingebunden, die Sie durch einen eigenen Qt-Build ersetzen können. Den Quellcode von Qt erhalten Sie unter &lt;a href=&quot;https://download.qt.io/&quot;&gt;download.qt.io&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Sitemap Varnolt</source>
        <translation>Über Sitemap Varnolt</translation>
    </message>
    <message>
        <source>Product web site</source>
        <translation>Website des Produkts</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>varnolt::app::AdvancedOptionsWindow</name>
    <message>
        <source>Advanced Options</source>
        <translation>Erweiterte Optionen</translation>
    </message>
    <message>
        <source>Always Ignore URLs Containing (one per line, use * as a wild card to ignore multiple URLS):</source>
        <translation>URLs immer ignorieren, wenn sie Folgendes enthalten (eine pro Zeile, * als Platzhalter für mehrere URLs):</translation>
    </message>
    <message>
        <source>File Extensions to Index (Separate with ;):</source>
        <translation>Zu indizierende Dateiendungen (durch ; getrennt):</translation>
    </message>
    <message>
        <source>Most Query-String Variants of One Page (live crawl):</source>
        <translation>Höchstzahl der Query-String-Varianten einer Seite (Live-Crawl):</translation>
    </message>
    <message>
        <source>Follow Links That Lead Out of the Local Folder</source>
        <translation>Links folgen, die aus dem lokalen Ordner herausführen</translation>
    </message>
    <message>
        <source>&amp;Save Options</source>
        <translation>Optionen &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Load Options</source>
        <translation>Optionen &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Apply Settings</source>
        <translation>Einstellungen &amp;übernehmen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Save Advanced Options...</source>
        <translation>Erweiterte Optionen speichern...</translation>
    </message>
    <message>
        <source>Save Failed!</source>
        <translation>Speichern fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The options could not be saved: %1</source>
        <translation>Die Optionen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Save Complete!</source>
        <translation>Gespeichert!</translation>
    </message>
    <message>
        <source>Options Saved Successfully!</source>
        <translation>Die Optionen wurden gespeichert.</translation>
    </message>
    <message>
        <source>Load Advanced Options...</source>
        <translation>Erweiterte Optionen laden...</translation>
    </message>
    <message>
        <source>Load Failed!</source>
        <translation>Laden fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The options could not be loaded: %1</source>
        <translation>Die Optionen konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Load Complete!</source>
        <translation>Geladen!</translation>
    </message>
    <message>
        <source>Options Loaded Successfully!</source>
        <translation>Die Optionen wurden geladen.</translation>
    </message>
    <message>
        <source>Respect canonical links (leave out pages whose canonical link names another page)</source>
        <translation>Kanonische Links beachten (Seiten weglassen, deren kanonischer Link auf eine andere Seite verweist)</translation>
    </message>
    <message>
        <source>Read the site&apos;s own sitemaps for pages no link reaches (live web site)</source>
        <translation>Die Sitemaps der Website lesen, um Seiten zu finden, auf die kein Link führt (Live-Website)</translation>
    </message>
    <message>
        <source>JavaScript Rendering (live web site)</source>
        <translation>JavaScript-Rendering (Live-Website)</translation>
    </message>
    <message>
        <source>&amp;Render JavaScript: find the links, titles and meta tags that a site&apos;s scripts make (slower)</source>
        <translation>JavaScript &amp;ausführen: Links, Titel und Meta-Tags finden, die erst die Skripte der Website erzeugen (langsamer)</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Pages rendered at &amp;once:</source>
        <translation>&amp;Gleichzeitig gerenderte Seiten:</translation>
    </message>
    <message>
        <source>A page is done when &amp;quiet for:</source>
        <translation>Eine Seite ist fertig nach einer &amp;Ruhezeit von:</translation>
    </message>
    <message>
        <source>&amp;Most time for one page:</source>
        <translation>&amp;Höchstdauer pro Seite:</translation>
    </message>
</context>
<context>
    <name>varnolt::app::CollectorWindow</name>
    <message>
        <source>Project Settings</source>
        <translation>Projekteinstellungen</translation>
    </message>
    <message>
        <source>Current Sitemap</source>
        <translation>Aktuelle Sitemap</translation>
    </message>
    <message>
        <source>&amp;Advanced Options</source>
        <translation>&amp;Erweiterte Optionen</translation>
    </message>
    <message>
        <source>&amp;Start Mapping</source>
        <translation>Erfassung &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Main Menu</source>
        <translation>&amp;Hauptmenü</translation>
    </message>
    <message>
        <source>&amp;Clear Site Map</source>
        <translation>Sitemap &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Clear Sitemap</source>
        <translation>Sitemap &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;View/Edit Sitemap</source>
        <translation>Sitemap &amp;anzeigen/bearbeiten</translation>
    </message>
    <message>
        <source>Save &amp;Project</source>
        <translation>&amp;Projekt speichern</translation>
    </message>
    <message>
        <source>FTP Site Mapping In Progress...</source>
        <translation>FTP-Ordner wird erfasst...</translation>
    </message>
    <message>
        <source>Site Mapping In Progress...</source>
        <translation>Website wird erfasst...</translation>
    </message>
    <message>
        <source>URLs Collected So far:</source>
        <translation>Bisher erfasste URLs:</translation>
    </message>
    <message>
        <source>&amp;Stop Collection</source>
        <translation>Erfassung &amp;anhalten</translation>
    </message>
    <message>
        <source>Known URLs Left to Spider:</source>
        <translation>Bekannte, noch zu durchsuchende URLs:</translation>
    </message>
    <message>
        <source>Approximate Time Remaining:  Calculating...</source>
        <translation>Geschätzte Restzeit:  wird berechnet...</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Collection Error!</source>
        <translation>Fehler bei der Erfassung!</translation>
    </message>
    <message>
        <source>There was an error collecting your Sitemap: </source>
        <translation>Beim Erfassen Ihrer Sitemap ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Clear Sitemap Data?</source>
        <translation>Sitemap-Daten löschen?</translation>
    </message>
    <message>
        <source>This will remove all collected Sitemap data from this project, are you sure you want to continue?</source>
        <translation>Damit werden alle erfassten Sitemap-Daten aus diesem Projekt entfernt. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Save Complete!</source>
        <translation>Gespeichert!</translation>
    </message>
    <message>
        <source>Project Saved!</source>
        <translation>Das Projekt wurde gespeichert.</translation>
    </message>
</context>
<context>
    <name>varnolt::app::ColorCombo</name>
    <message>
        <source>Choose Custom Color...</source>
        <translation>Eigene Farbe wählen...</translation>
    </message>
</context>
<context>
    <name>varnolt::app::CompleteWindow</name>
    <message>
        <source>Generation Complete!</source>
        <translation>Erstellung abgeschlossen!</translation>
    </message>
    <message>
        <source>Site Map Generation Complete!</source>
        <translation>Die Sitemap wurde erstellt!</translation>
    </message>
    <message>
        <source>You can either upload it with your favorite FTP program or use the button below to upload it from within Sitemap Varnolt.  </source>
        <translation>Sie können sie mit Ihrem bevorzugten FTP-Programm hochladen oder mit der Schaltfläche unten direkt aus Sitemap Varnolt.  </translation>
    </message>
    <message>
        <source>Be sure to upload it to the root directory of the web site that the Sitemap is for. </source>
        <translation>Laden Sie sie unbedingt in das Stammverzeichnis der Website hoch, für die die Sitemap bestimmt ist. </translation>
    </message>
    <message>
        <source>Once you&apos;ve uploaded your Sitemap, click here to submit it to Google!</source>
        <translation>Klicken Sie hier, um die hochgeladene Sitemap bei Google einzureichen!</translation>
    </message>
    <message>
        <source>Once you&apos;ve uploaded your Sitemap, click here to submit it to Bing Webmaster Tools!</source>
        <translation>Klicken Sie hier, um die hochgeladene Sitemap bei den Bing Webmaster Tools einzureichen!</translation>
    </message>
    <message>
        <source>Now that you&apos;ve generated your Google Sitemap it needs to be uploaded to your web server so that Google can access it. </source>
        <translation>Ihre Google-Sitemap ist erstellt. Laden Sie sie nun auf Ihren Webserver hoch, damit Google darauf zugreifen kann. </translation>
    </message>
    <message>
        <source>Once you&apos;ve uploaded the file submit it to Google using the clickable link at the bottom of this screen.</source>
        <translation>Reichen Sie die hochgeladene Datei anschließend über den Link unten in diesem Fenster bei Google ein.</translation>
    </message>
    <message>
        <source>Now that you&apos;ve generated your Yahoo Sitemap it needs to be uploaded to your web server so that Yahoo can access it. </source>
        <translation>Ihre Yahoo-Sitemap ist erstellt. Laden Sie sie nun auf Ihren Webserver hoch, damit Yahoo darauf zugreifen kann. </translation>
    </message>
    <message>
        <source>Once you&apos;ve uploaded the file submit it to Bing Webmaster Tools using the clickable link at the bottom of this screen.</source>
        <translation>Reichen Sie die hochgeladene Datei anschließend über den Link unten in diesem Fenster bei den Bing Webmaster Tools ein.</translation>
    </message>
    <message>
        <source>Now that you&apos;ve generated your Static Sitemap you should upload it to your web server.</source>
        <translation>Ihre statische Sitemap ist erstellt. Laden Sie sie nun auf Ihren Webserver hoch.</translation>
    </message>
    <message>
        <source>Files written:</source>
        <translation>Geschriebene Dateien:</translation>
    </message>
    <message>
        <source>&amp;Upload Now</source>
        <translation>Jetzt &amp;hochladen</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Open in &amp;Browser</source>
        <translation>Im &amp;Browser öffnen</translation>
    </message>
    <message>
        <source>Open the first page in your default browser</source>
        <translation>Die erste Seite im Standardbrowser öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Add this line to your web site&apos;s robots.txt so that search engines find your Sitemap by themselves:</source>
        <translation>Fügen Sie diese Zeile in die robots.txt Ihrer Website ein, damit Suchmaschinen Ihre Sitemap selbst finden:</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the line to the clipboard</source>
        <translation>Die Zeile in die Zwischenablage kopieren</translation>
    </message>
</context>
<context>
    <name>varnolt::app::EditorWindow</name>
    <message>
        <source>Save Changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Would you like to save your changes to this project?</source>
        <translation>Möchten Sie die Änderungen an diesem Projekt speichern?</translation>
    </message>
    <message>
        <source>Save Project...</source>
        <translation>Projekt speichern...</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <source>There was an error saving your project: </source>
        <translation>Beim Speichern Ihres Projekts ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Project Last Saved at: </source>
        <translation>Projekt zuletzt gespeichert: </translation>
    </message>
    <message>
        <source>Open Project...</source>
        <translation>Projekt öffnen...</translation>
    </message>
    <message>
        <source>Open Project Error</source>
        <translation>Fehler beim Öffnen des Projekts</translation>
    </message>
    <message>
        <source>There was an error opening your project: </source>
        <translation>Beim Öffnen Ihres Projekts ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print to PDF...</source>
        <translation>Als PDF drucken...</translation>
    </message>
    <message>
        <source>PDF Files|*.pdf</source>
        <translation>PDF-Dateien|*.pdf</translation>
    </message>
    <message>
        <source>Print Error</source>
        <translation>Druckfehler</translation>
    </message>
    <message>
        <source>Error Printing: </source>
        <translation>Fehler beim Drucken: </translation>
    </message>
    <message>
        <source>Open Indexed Pages List...</source>
        <translation>Liste indexierter Seiten öffnen...</translation>
    </message>
    <message>
        <source>Indexed Pages Lists|*.csv;*.txt|All Files|*.*</source>
        <translation>Listen indexierter Seiten|*.csv;*.txt|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>View/Edit Current Sitemap</source>
        <translation>Aktuelle Sitemap anzeigen/bearbeiten</translation>
    </message>
    <message>
        <source>Review a list of things to check for your Sitemap</source>
        <translation>Eine Liste der Punkte ansehen, die Sie an Ihrer Sitemap prüfen sollten</translation>
    </message>
    <message>
        <source>Popup</source>
        <translation>Kontextmenü</translation>
    </message>
    <message>
        <source>Enter the address of your published sitemap or sitemap index, or the path of a sitemap file</source>
        <translation>Geben Sie die Adresse Ihrer veröffentlichten Sitemap oder Ihres Sitemap-Index ein, oder den Pfad einer Sitemap-Datei</translation>
    </message>
</context>
<context>
    <name>varnolt::app::FindWindow</name>
    <message>
        <source>Highlight Based on Find...</source>
        <translation>Nach Suche hervorheben...</translation>
    </message>
    <message>
        <source>Find and Highlight Items...</source>
        <translation>Einträge suchen und hervorheben...</translation>
    </message>
    <message>
        <source>Items Where Field:</source>
        <translation>Einträge, deren Feld:</translation>
    </message>
    <message>
        <source>Contains Text:</source>
        <translation>Diesen Text enthält:</translation>
    </message>
    <message>
        <source>&amp;Find Now</source>
        <translation>Jetzt &amp;suchen</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Link Found On URL</source>
        <translation>Gefunden auf URL</translation>
    </message>
    <message>
        <source>Title Tag</source>
        <translation>Title-Tag</translation>
    </message>
    <message>
        <source>Meta Keywords Tag</source>
        <translation>Meta-Keywords-Tag</translation>
    </message>
    <message>
        <source>Meta Description Tag</source>
        <translation>Meta-Description-Tag</translation>
    </message>
    <message>
        <source>User Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>varnolt::app::FolderSiteWindow</name>
    <message>
        <source>Browse for the folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>URL Prefix:</source>
        <translation>URL-Präfix:</translation>
    </message>
    <message>
        <source>Change Frequency:</source>
        <translation>Änderungshäufigkeit:</translation>
    </message>
    <message>
        <source>Max URL Length:</source>
        <translation>Maximale URL-Länge:</translation>
    </message>
    <message>
        <source>Verify and Synchronize with Live Web Site</source>
        <translation>Mit der Live-Website prüfen und abgleichen</translation>
    </message>
</context>
<context>
    <name>varnolt::app::FtpBrowserDialog</name>
    <message>
        <source>FTP Host Information:</source>
        <translation>FTP-Serverangaben:</translation>
    </message>
    <message>
        <source>Use FTP PASV Mode</source>
        <translation>Passiven FTP-Modus (PASV) verwenden</translation>
    </message>
    <message>
        <source>FTP Server Address:</source>
        <translation>FTP-Serveradresse:</translation>
    </message>
    <message>
        <source>FTP Port:</source>
        <translation>FTP-Port:</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>&amp;Select Folder</source>
        <translation>Ordner &amp;auswählen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Select FTP Folder:</source>
        <translation>FTP-Ordner auswählen:</translation>
    </message>
    <message>
        <source>Server folders</source>
        <translation>Ordner auf dem Server</translation>
    </message>
    <message>
        <source>&amp;Host Settings</source>
        <translation>&amp;Servereinstellungen</translation>
    </message>
    <message>
        <source>Up A Folder</source>
        <translation>Eine Ebene höher</translation>
    </message>
</context>
<context>
    <name>varnolt::app::FtpInfoWindow</name>
    <message>
        <source>FTP Host and Folder Information...</source>
        <translation>FTP-Server und -Ordner...</translation>
    </message>
    <message>
        <source>&amp;Use Current Folder</source>
        <translation>Aktuellen Ordner &amp;verwenden</translation>
    </message>
</context>
<context>
    <name>varnolt::app::FtpSiteWindow</name>
    <message>
        <source>Create Sitemap from FTP Folder</source>
        <translation>Sitemap aus FTP-Ordner erstellen</translation>
    </message>
    <message>
        <source>FTP Folder:</source>
        <translation>FTP-Ordner:</translation>
    </message>
    <message>
        <source>Set Last Modified to File Dates</source>
        <translation>Änderungsdatum aus den Dateidaten übernehmen</translation>
    </message>
    <message>
        <source>Sitemap Varnolt</source>
        <translation>Sitemap Varnolt</translation>
    </message>
</context>
<context>
    <name>varnolt::app::GeneratorWindow</name>
    <message>
        <source>Sitemap Output Statistics and Options</source>
        <translation>Statistik und Optionen der Sitemap-Ausgabe</translation>
    </message>
    <message>
        <source>&amp;Generate Now</source>
        <translation>Jetzt &amp;erstellen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Browse for the folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Items Left Out</source>
        <translation>Ausgelassene Einträge</translation>
    </message>
</context>
<context>
    <name>varnolt::app::GoogleIndexWindow</name>
    <message>
        <source>Google Results Limit</source>
        <translation>Ergebnisgrenze von Google</translation>
    </message>
    <message>
        <source>Your current Sitemap has over 500 pages.  Google limits the number of results it will provide on a given query to between 500 and 1,000 pages.  As a result the basic domain name query for your site may not return all of your indexed items. </source>
        <translation>Ihre aktuelle Sitemap enthält mehr als 500 Seiten.  Google liefert zu einer Suchanfrage nur zwischen 500 und 1.000 Ergebnisse.  Daher gibt die einfache Abfrage nach Ihrem Domainnamen möglicherweise nicht alle indexierten Einträge zurück. </translation>
    </message>
    <message>
        <source>You may use the box below to specify more specific queries in order to help build a more complete picture of Google&apos;s index of your site.  For instance you may want to add a folder name to the end of the query in order to ensure your map of that folder is complete (as long as the folder has less than 500 files.) </source>
        <translation>Im Feld unten können Sie genauere Abfragen angeben, um ein vollständigeres Bild davon zu erhalten, was Google von Ihrer Website indexiert hat.  Hängen Sie zum Beispiel einen Ordnernamen an die Abfrage an, damit dieser Ordner vollständig erfasst wird (sofern er weniger als 500 Dateien enthält). </translation>
    </message>
    <message>
        <source>If this is your first time collecting Google index data for this project we recommend leaving the query as-is to see how your results end up.  This will allow you to easily see which folders you may need to map with additional queries. </source>
        <translation>Wenn Sie für dieses Projekt zum ersten Mal Google-Indexdaten abrufen, empfehlen wir, die Abfrage unverändert zu lassen und das Ergebnis abzuwarten.  So sehen Sie leicht, welche Ordner Sie mit weiteren Abfragen erfassen sollten. </translation>
    </message>
    <message>
        <source>Google Site Index Query:</source>
        <translation>Google-Abfrage für den Website-Index:</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Most Results to Read:</source>
        <translation>Höchstens zu lesende Ergebnisse:</translation>
    </message>
    <message>
        <source>Wait Between Result Pages:</source>
        <translation>Wartezeit zwischen Ergebnisseiten:</translation>
    </message>
    <message>
        <source>&amp;Scan Now</source>
        <translation>Jetzt &amp;prüfen</translation>
    </message>
</context>
<context>
    <name>varnolt::app::GoogleSitemapWindow</name>
    <message>
        <source>Generate Google Sitemap (XML)</source>
        <translation>Google-Sitemap (XML) erstellen</translation>
    </message>
    <message>
        <source>Total Pages in Sitemap: </source>
        <translation>Seiten in der Sitemap insgesamt: </translation>
    </message>
    <message>
        <source>Master Sitemap File Name:</source>
        <translation>Dateiname der Haupt-Sitemap:</translation>
    </message>
    <message>
        <source>Include Modified Date</source>
        <translation>Änderungsdatum aufnehmen</translation>
    </message>
    <message>
        <source>Include Change Frequency</source>
        <translation>Änderungshäufigkeit aufnehmen</translation>
    </message>
    <message>
        <source>Include Relative Priorities</source>
        <translation>Relative Prioritäten aufnehmen</translation>
    </message>
    <message>
        <source>Include language alternates</source>
        <translation>Sprachvarianten aufnehmen</translation>
    </message>
    <message>
        <source>Include images</source>
        <translation>Bilder aufnehmen</translation>
    </message>
    <message>
        <source>sitemaps.org 0.9</source>
        <translation>sitemaps.org 0.9</translation>
    </message>
    <message>
        <source>Google 0.84</source>
        <translation>Google 0.84</translation>
    </message>
    <message>
        <source>Sitemap &amp;Protocol:</source>
        <translation>Sitemap-&amp;Protokoll:</translation>
    </message>
    <message>
        <source>&amp;URLs per Sitemap File:</source>
        <translation>&amp;URLs pro Sitemap-Datei:</translation>
    </message>
    <message>
        <source>Compress the Files with g&amp;zip (.xml.gz)</source>
        <translation>Dateien mit g&amp;zip komprimieren (.xml.gz)</translation>
    </message>
    <message>
        <source>Once you&apos;ve generated and uploaded your Sitemap, click here to submit it to Google!</source>
        <translation>Klicken Sie hier, um die erstellte und hochgeladene Sitemap bei Google einzureichen!</translation>
    </message>
    <message>
        <source>Save Google XML Sitemap...</source>
        <translation>Google-XML-Sitemap speichern...</translation>
    </message>
    <message>
        <source>XML Files|*.xml</source>
        <translation>XML-Dateien|*.xml</translation>
    </message>
    <message>
        <source>Number of Sitemap Files to Generate: </source>
        <translation>Anzahl der zu erstellenden Sitemap-Dateien: </translation>
    </message>
    <message>
        <source>Enter the full folder on your web site where the Sitemap will reside.</source>
        <translation>Geben Sie den vollständigen Ordner Ihrer Website an, in dem die Sitemap liegen wird.</translation>
    </message>
    <message>
        <source>Include http:// and the trailing / as needed.  (ex: http://www.example.com/)</source>
        <translation>Mit http:// und abschließendem /, wo nötig.  (z. B. http://www.example.com/)</translation>
    </message>
    <message>
        <source>Sitemap Folder</source>
        <translation>Sitemap-Ordner</translation>
    </message>
</context>
<context>
    <name>varnolt::app::ImportSiteWindow</name>
    <message>
        <source>Create Sitemap from a List of URLs</source>
        <translation>Sitemap aus einer URL-Liste erstellen</translation>
    </message>
    <message>
        <source>Browse for the file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>File or Sitemap URL:</source>
        <translation>Datei oder Sitemap-URL:</translation>
    </message>
    <message>
        <source>A list of URLs, a web server access log, a web archive index (CDX) or a sitemap; gzip-compressed files are read as well</source>
        <translation>Eine URL-Liste, ein Zugriffsprotokoll des Webservers, ein Webarchiv-Index (CDX) oder eine Sitemap; auch gzip-komprimierte Dateien werden gelesen</translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation>Dateiformat:</translation>
    </message>
    <message>
        <source>Format found in the file</source>
        <translation>In der Datei erkanntes Format</translation>
    </message>
    <message>
        <source>Site URL Prefix:</source>
        <translation>URL-Präfix der Website:</translation>
    </message>
    <message>
        <source>The address of the site (include http:// and trailing /); access logs and archive indexes need it, and only URLs below it are imported</source>
        <translation>Die Adresse der Website (mit http:// und abschließendem /); Zugriffsprotokolle und Archiv-Indizes brauchen sie, und nur URLs unterhalb davon werden importiert</translation>
    </message>
    <message>
        <source>Change Frequency:</source>
        <translation>Änderungshäufigkeit:</translation>
    </message>
    <message>
        <source>Max URL Length:</source>
        <translation>Maximale URL-Länge:</translation>
    </message>
    <message>
        <source>Ignore Dynamic URLs (drop query strings)</source>
        <translation>Dynamische URLs ignorieren (Abfrageparameter weglassen)</translation>
    </message>
    <message>
        <source>Verify and Synchronize with Live Web Site</source>
        <translation>Mit der Live-Website prüfen und abgleichen</translation>
    </message>
    <message>
        <source>Select File to Import...</source>
        <translation>Zu importierende Datei auswählen...</translation>
    </message>
    <message>
        <source>URL Lists, Logs, Archive Indexes and Sitemaps|*.txt;*.log;*.cdx;*.cdxj;*.xml;*.gz|All Files|*</source>
        <translation>URL-Listen, Protokolle, Archiv-Indizes und Sitemaps|*.txt;*.log;*.cdx;*.cdxj;*.xml;*.gz|Alle Dateien|*</translation>
    </message>
    <message>
        <source>(detected when the import starts)</source>
        <translation>(wird beim Start des Imports erkannt)</translation>
    </message>
    <message>
        <source>(no such file)</source>
        <translation>(Datei nicht vorhanden)</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>Erkannt: %1</translation>
    </message>
    <message>
        <source>(not a format that can be imported)</source>
        <translation>(kein importierbares Format)</translation>
    </message>
</context>
<context>
    <name>varnolt::app::InputWindow</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>varnolt::app::ItemDetailsWindow</name>
    <message>
        <source>Sitemap Item Detailed Summary</source>
        <translation>Ausführliche Angaben zum Sitemap-Eintrag</translation>
    </message>
    <message>
        <source>Linked On URL: </source>
        <translation>Verlinkt auf URL: </translation>
    </message>
    <message>
        <source>Opens the page in the browser</source>
        <translation>Öffnet die Seite im Browser</translation>
    </message>
    <message>
        <source>&amp;Refresh Tags Now</source>
        <translation>Tags jetzt &amp;aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Page URL: </source>
        <translation>Seiten-URL: </translation>
    </message>
    <message>
        <source>Title Tag:</source>
        <translation>Title-Tag:</translation>
    </message>
    <message>
        <source>Meta Keywords:</source>
        <translation>Meta-Keywords:</translation>
    </message>
    <message>
        <source>Meta Description:</source>
        <translation>Meta-Description:</translation>
    </message>
    <message>
        <source>Language Alternates:</source>
        <translation>Sprachvarianten:</translation>
    </message>
    <message>
        <source>Images:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>Data Collect Error</source>
        <translation>Fehler beim Abrufen der Daten</translation>
    </message>
    <message>
        <source>There was an error collecting the specified data: </source>
        <translation>Beim Abrufen der angegebenen Daten ist ein Fehler aufgetreten: </translation>
    </message>
</context>
<context>
    <name>varnolt::app::LiveSiteWindow</name>
    <message>
        <source>Create Sitemap from Live Website</source>
        <translation>Sitemap aus Live-Website erstellen</translation>
    </message>
    <message>
        <source>Full Starting URL:</source>
        <translation>Vollständige Start-URL:</translation>
    </message>
    <message>
        <source>Change Frequency:</source>
        <translation>Änderungshäufigkeit:</translation>
    </message>
    <message>
        <source>Max URL Length:</source>
        <translation>Maximale URL-Länge:</translation>
    </message>
    <message>
        <source>Obey robots.txt file if available</source>
        <translation>robots.txt beachten, falls vorhanden</translation>
    </message>
    <message>
        <source>Case Sensitive URLs</source>
        <translation>Groß-/Kleinschreibung in URLs beachten</translation>
    </message>
    <message>
        <source>Ignore Dynamic URLs</source>
        <translation>Dynamische URLs ignorieren</translation>
    </message>
</context>
<context>
    <name>varnolt::app::LocalSiteWindow</name>
    <message>
        <source>Create Sitemap from a Local Folder</source>
        <translation>Sitemap aus lokalem Ordner erstellen</translation>
    </message>
    <message>
        <source>Local Folder:</source>
        <translation>Lokaler Ordner:</translation>
    </message>
    <message>
        <source>Set Last Mod to File Dates</source>
        <translation>Änderungsdatum aus den Dateidaten übernehmen</translation>
    </message>
    <message>
        <source>Select Local Folder...</source>
        <translation>Lokalen Ordner auswählen...</translation>
    </message>
</context>
<context>
    <name>varnolt::app::MenuWindow</name>
    <message>
        <source>Sitemap Varnolt Menu</source>
        <translation>Sitemap Varnolt – Menü</translation>
    </message>
    <message>
        <source>Product web site</source>
        <translation>Website des Produkts</translation>
    </message>
    <message>
        <source>Create Sitemap From a Live &amp;Website</source>
        <translation>Sitemap aus einer Live-&amp;Website erstellen</translation>
    </message>
    <message>
        <source>Create Sitemap From a Folder on My &amp;FTP Server</source>
        <translation>Sitemap aus einem Ordner auf meinem &amp;FTP-Server erstellen</translation>
    </message>
    <message>
        <source>Create Sitemap From a Folder on My &amp;Computer</source>
        <translation>Sitemap aus einem Ordner auf meinem &amp;Computer erstellen</translation>
    </message>
    <message>
        <source>&amp;Open a Previously Saved Project</source>
        <translation>Gespeichertes Projekt ö&amp;ffnen</translation>
    </message>
    <message>
        <source>E&amp;xit Sitemap Varnolt</source>
        <translation>Sitemap Varnolt &amp;beenden</translation>
    </message>
    <message>
        <source>Load Project...</source>
        <translation>Projekt laden...</translation>
    </message>
    <message>
        <source>Sitemap Varnolt Projects|*.vlt</source>
        <translation>Sitemap-Varnolt-Projekte|*.vlt</translation>
    </message>
    <message>
        <source>Create Sitemap From a &amp;List of URLs</source>
        <translation>Sitemap aus einer &amp;Liste von URLs erstellen</translation>
    </message>
</context>
<context>
    <name>varnolt::app::ProgressPanel</name>
    <message>
        <source>Data Refresh In Progress...</source>
        <translation>Daten werden aktualisiert...</translation>
    </message>
    <message>
        <source>URLs Synchronized So Far:</source>
        <translation>Bisher abgeglichene URLs:</translation>
    </message>
    <message>
        <source>URLs Left to Synchronize:</source>
        <translation>Noch abzugleichende URLs:</translation>
    </message>
    <message>
        <source>&amp;Stop Collection</source>
        <translation>Erfassung &amp;anhalten</translation>
    </message>
</context>
<context>
    <name>varnolt::app::ReportWindow</name>
    <message>
        <source>Action Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>&amp;Save Report</source>
        <translation>Bericht &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Print Report</source>
        <translation>Bericht &amp;drucken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Save Summary Report...</source>
        <translation>Bericht speichern...</translation>
    </message>
    <message>
        <source>Save Report Error!</source>
        <translation>Fehler beim Speichern des Berichts!</translation>
    </message>
    <message>
        <source>There was an error saving your report: </source>
        <translation>Beim Speichern Ihres Berichts ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>Save Complete!</source>
        <translation>Gespeichert!</translation>
    </message>
    <message>
        <source>Report Saved Successfully!</source>
        <translation>Der Bericht wurde gespeichert.</translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation>Bericht drucken</translation>
    </message>
    <message>
        <source>No printer is installed. The report will be printed to a PDF file instead.</source>
        <translation>Es ist kein Drucker eingerichtet. Der Bericht wird stattdessen in eine PDF-Datei gedruckt.</translation>
    </message>
    <message>
        <source>Print Report to PDF...</source>
        <translation>Bericht als PDF drucken...</translation>
    </message>
</context>
<context>
    <name>varnolt::app::SelectDateWindow</name>
    <message>
        <source>Select Date...</source>
        <translation>Datum auswählen...</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>varnolt::app::StaticSitemapWindow</name>
    <message>
        <source>Generate Static HTML Sitemap</source>
        <translation>Statische HTML-Sitemap erstellen</translation>
    </message>
    <message>
        <source>Total Pages Indexed in Sitemap: </source>
        <translation>Seiten in der Sitemap insgesamt: </translation>
    </message>
    <message>
        <source>Items Per Page:</source>
        <translation>Einträge pro Seite:</translation>
    </message>
    <message>
        <source>Output Extension:</source>
        <translation>Dateiendung der Ausgabe:</translation>
    </message>
    <message>
        <source>Output Order:</source>
        <translation>Reihenfolge der Ausgabe:</translation>
    </message>
    <message>
        <source>Sitemap Input Template File Name:</source>
        <translation>Dateiname der Sitemap-Vorlage:</translation>
    </message>
    <message>
        <source>Color 1:</source>
        <translation>Farbe 1:</translation>
    </message>
    <message>
        <source>Color 2:</source>
        <translation>Farbe 2:</translation>
    </message>
    <message>
        <source>Color 3:</source>
        <translation>Farbe 3:</translation>
    </message>
    <message>
        <source>Color 4:</source>
        <translation>Farbe 4:</translation>
    </message>
    <message>
        <source>Alternate 1:</source>
        <translation>Wechselfarbe 1:</translation>
    </message>
    <message>
        <source>Alternate 2:</source>
        <translation>Wechselfarbe 2:</translation>
    </message>
    <message>
        <source>Master Sitemap Output File Name:</source>
        <translation>Dateiname der Haupt-Sitemap:</translation>
    </message>
    <message>
        <source>Select Static Sitemap Template...</source>
        <translation>Vorlage für die statische Sitemap auswählen...</translation>
    </message>
    <message>
        <source>Save Static Sitemap...</source>
        <translation>Statische Sitemap speichern...</translation>
    </message>
    <message>
        <source>Number of Sitemap Pages to Generate: </source>
        <translation>Anzahl der zu erstellenden Sitemap-Seiten: </translation>
    </message>
</context>
<context>
    <name>varnolt::app::SuggestWindow</name>
    <message>
        <source>Bug Report/Suggestion Box</source>
        <translation>Fehlerbericht/Vorschlag</translation>
    </message>
    <message>
        <source>To submit a bug report or suggestion, enter the information in the box below.  Be sure to include your email address if you&apos;d like a response or would like to be notified when we implement your suggestion.  Please include as much detail as you can within the alloted space.</source>
        <translation>Um einen Fehler zu melden oder einen Vorschlag zu machen, tragen Sie die Angaben in das Feld unten ein.  Geben Sie Ihre E-Mail-Adresse an, wenn Sie eine Antwort wünschen oder benachrichtigt werden möchten, sobald wir Ihren Vorschlag umsetzen.  Beschreiben Sie Ihr Anliegen im verfügbaren Platz so genau wie möglich.</translation>
    </message>
    <message>
        <source>Email Address:</source>
        <translation>E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Wird gesendet...</translation>
    </message>
</context>
<context>
    <name>varnolt::app::TextSitemapWindow</name>
    <message>
        <source>Generate Yahoo/Text Sitemap (TXT)</source>
        <translation>Yahoo-/Text-Sitemap (TXT) erstellen</translation>
    </message>
    <message>
        <source>Total Pages in Sitemap: </source>
        <translation>Seiten in der Sitemap insgesamt: </translation>
    </message>
    <message>
        <source>Plain Text Sitemap File Name:</source>
        <translation>Dateiname der Text-Sitemap:</translation>
    </message>
    <message>
        <source>Once you&apos;ve generated and uploaded your Sitemap, click here to submit it to Bing Webmaster Tools!</source>
        <translation>Klicken Sie hier, um die erstellte und hochgeladene Sitemap bei den Bing Webmaster Tools einzureichen!</translation>
    </message>
    <message>
        <source>Save TXT Sitemap...</source>
        <translation>TXT-Sitemap speichern...</translation>
    </message>
    <message>
        <source>TXT Files|*.txt</source>
        <translation>TXT-Dateien|*.txt</translation>
    </message>
</context>
<context>
    <name>varnolt::app::UploadWindow</name>
    <message>
        <source>Upload Sitemap...</source>
        <translation>Sitemap hochladen...</translation>
    </message>
    <message>
        <source>&amp;Upload Now!</source>
        <translation>Jetzt &amp;hochladen!</translation>
    </message>
    <message>
        <source>Files uploaded</source>
        <translation>Hochgeladene Dateien</translation>
    </message>
    <message>
        <source>Notify search engines of changed pages (IndexNow)</source>
        <translation>Suchmaschinen über geänderte Seiten benachrichtigen (IndexNow)</translation>
    </message>
    <message>
        <source>IndexNow &amp;Endpoint:</source>
        <translation>IndexNow-&amp;Endpunkt:</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Wird hochgeladen...</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Jetzt hochladen</translation>
    </message>
</context>
</TS>
