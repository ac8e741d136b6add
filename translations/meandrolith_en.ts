<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AboutWin</name>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>Conçu et programmé par l&apos;équipe Meandrolith</source>
        <translation>Designed and written by the Meandrolith team</translation>
    </message>
    <message>
        <source>Merci aux membres du forum            pour leurs bêta-tests, leurs conseils et leurs encouragements.</source>
        <translation>Thanks to the members of the            forum for their beta testing, their advice and their encouragement.</translation>
    </message>
    <message>
        <source>Vignette de Meandrolith</source>
        <translation>Meandrolith badge</translation>
    </message>
    <message>
        <source>Faire un don à l&apos;atelier</source>
        <translation>Make a donation to the Atelier</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>A propos...</source>
        <translation>About Meandrolith</translation>
    </message>
    <message>
        <source>À propos...</source>
        <translation>About Meandrolith</translation>
    </message>
</context>
<context>
    <name>AlertWin</name>
    <message>
        <source>Attention!</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>AnimateCommand</name>
    <message>
        <source>extension inconnue pour %1 : une animation s&apos;écrit en %2.</source>
        <translation>unknown extension for %1: an animation is written as %2.</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Frames</translation>
    </message>
</context>
<context>
    <name>AnimationExport</name>
    <message>
        <source>L&apos;animation « %1 » n&apos;a pas pu être enregistrée.</source>
        <translation>The animation “%1” could not be saved.</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Jouer</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Sauvegarder</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Couper</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>À propos...</source>
        <translation>About Meandrolith...</translation>
    </message>
    <message>
        <source>Labyrinthe</source>
        <translation>Maze</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Exporter l&apos;animation...</source>
        <translation>Export Animation...</translation>
    </message>
</context>
<context>
    <name>CanvasAccessible</name>
    <message>
        <source>%1 × %2 cases</source>
        <translation>%1 × %2 cells</translation>
    </message>
    <message>
        <source>Labyrinthe de %1, en cours de tracé</source>
        <translation>Maze of %1, being drawn</translation>
    </message>
    <message>
        <source>Labyrinthe de %1, %2, %3</source>
        <translation>Maze of %1, %2, %3</translation>
    </message>
    <message>
        <source>arrêté avant la fin</source>
        <translation>stopped before the end</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>solution affichée</source>
        <translation>solution shown</translation>
    </message>
    <message>
        <source>solution masquée</source>
        <translation>solution hidden</translation>
    </message>
    <message>
        <source> ; en jeu : </source>
        <translation>; playing: </translation>
    </message>
    <message>
        <source>, sortie atteinte</source>
        <translation>, exit reached</translation>
    </message>
    <message>
        <source>Aucun labyrinthe</source>
        <translation>No maze</translation>
    </message>
    <message>
        <source>Aucun labyrinthe, grille de %1</source>
        <translation>No maze, grid of %1</translation>
    </message>
    <message>
        <source>Labyrinthe</source>
        <translation>Maze</translation>
    </message>
    <message>
        <source>Labyrinthe de %1 en cours de tracé</source>
        <translation>Drawing a maze of %1</translation>
    </message>
    <message>
        <source>Labyrinthe de %1 arrêté avant la fin</source>
        <translation>Maze of %1 stopped before the end</translation>
    </message>
    <message>
        <source>Labyrinthe de %1 terminé</source>
        <translation>Maze of %1 finished</translation>
    </message>
    <message>
        <source>Solution affichée</source>
        <translation>Solution shown</translation>
    </message>
    <message>
        <source>Solution masquée</source>
        <translation>Solution hidden</translation>
    </message>
</context>
<context>
    <name>CellCount</name>
    <message>
        <source>&#xa0;</source>
        <comment>thousands separator</comment>
        <translation>,</translation>
    </message>
    <message>
        <source>%1 cellules</source>
        <translation>%1 cells</translation>
    </message>
    <message>
        <source>%1 cellule</source>
        <comment>one</comment>
        <translation>%1 cell</translation>
    </message>
    <message>
        <source>%1 cellule</source>
        <comment>none</comment>
        <translation>%1 cells</translation>
    </message>
    <message>
        <source>Il contient %1, alors que ses dimensions en annoncent %2.</source>
        <translation>It holds %1, whereas its dimensions announce %2.</translation>
    </message>
</context>
<context>
    <name>ChasingArrows</name>
    <message>
        <source>Travail en cours</source>
        <translation>Working</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>il manque la commande.</source>
        <translation>the command is missing.</translation>
    </message>
    <message>
        <source>commande inconnue « %1 ».</source>
        <translation>unknown command “%1”.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Meandrolith : tracé de labyrinthes.</source>
        <translation>Meandrolith: draws mazes.</translation>
    </message>
    <message>
        <source>Graine du hasard : mêmes fenêtre, épaisseur, longueur et graine donnent le même labyrinthe.</source>
        <translation>Random seed: the same window, thickness, length and seed give the same maze.</translation>
    </message>
    <message>
        <source>Durée de la croissance d&apos;un labyrinthe, en secondes, quand la machine va assez vite (3 par défaut ; 0 : aussi vite que possible).</source>
        <translation>How long a maze takes to grow, in seconds, when the machine is fast enough (3 by default; 0: as fast as possible).</translation>
    </message>
    <message>
        <source>SECONDES</source>
        <translation>SECONDS</translation>
    </message>
    <message>
        <source>Labyrinthe à ouvrir au démarrage.</source>
        <translation>Maze to open at start-up.</translation>
    </message>
    <message>
        <source>[fichier...]</source>
        <translation>[file...]</translation>
    </message>
    <message>
        <source>graine incorrecte « %1 » (un entier positif est attendu).</source>
        <translation>wrong seed “%1” (a positive whole number is expected).</translation>
    </message>
    <message>
        <source>durée incorrecte « %1 » (un nombre de secondes de 0 à %2 est attendu).</source>
        <translation>wrong duration “%1” (a number of seconds from 0 to %2 is expected).</translation>
    </message>
    <message>
        <source>option inconnue « %1 ».</source>
        <translation>unknown option “%1”.</translation>
    </message>
    <message>
        <source>l&apos;option --%1 ne prend pas de valeur.</source>
        <translation>the option --%1 takes no value.</translation>
    </message>
    <message>
        <source>l&apos;option --%1 attend une valeur.</source>
        <translation>the option --%1 needs a value.</translation>
    </message>
    <message>
        <source>
Essayez « %1 ».</source>
        <translation>
Try “%1”.</translation>
    </message>
    <message>
        <source>Une seule fenêtre : la palette et les réglages à gauche du labyrinthe, dans sa fenêtre (toujours ainsi sous Wayland).</source>
        <translation>One window: the palette and the settings at the left of the maze, inside its window (always so on Wayland).</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>meandrolith-cli : attention : </source>
        <translation>meandrolith-cli: warning: </translation>
    </message>
    <message>
        <source>meandrolith-cli : </source>
        <translation>meandrolith-cli: </translation>
    </message>
</context>
<context>
    <name>ControlStates</name>
    <message>
        <source>Tracer</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Stop!</source>
        <translation>Stop!</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>New</translation>
    </message>
</context>
<context>
    <name>ConvertCommand</name>
    <message>
        <source>il manque le labyrinthe à lire.</source>
        <translation>the maze to read is missing.</translation>
    </message>
    <message>
        <source>un seul labyrinthe à la fois : « %1 » est en trop.</source>
        <translation>one maze at a time: “%1” is one too many.</translation>
    </message>
    <message>
        <source>il manque la sortie : -o SORTIE</source>
        <translation>the output is missing: -o OUTPUT</translation>
    </message>
    <message>
        <source>extension inconnue pour %1 : choisissez %2.</source>
        <translation>unknown extension for %1: choose %2.</translation>
    </message>
    <message>
        <source>Recherche de la solution</source>
        <translation>Finding the solution</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Écriture de %1</source>
        <translation>Writing %1</translation>
    </message>
    <message>
        <source>%1 : le format version 1 ne garde pas la solution ; le format .mndr la garde.</source>
        <translation>%1: the version 1 format does not keep the solution; the .mndr format does.</translation>
    </message>
</context>
<context>
    <name>CoulWin</name>
    <message>
        <source>Chemins</source>
        <translation>Paths</translation>
    </message>
    <message>
        <source>Couleur des chemins</source>
        <translation>Path color</translation>
    </message>
    <message>
        <source>Choisissez la couleur des chemins.</source>
        <translation>Choose the color of the paths.</translation>
    </message>
    <message>
        <source>Murs</source>
        <translation>Walls</translation>
    </message>
    <message>
        <source>Couleur des murs</source>
        <translation>Wall color</translation>
    </message>
    <message>
        <source>Choisissez la couleur des murs.</source>
        <translation>Choose the color of the walls.</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Couleur de la solution</source>
        <translation>Solution color</translation>
    </message>
    <message>
        <source>Choisissez la couleur de la solution.</source>
        <translation>Choose the color of the solution.</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Entrance</translation>
    </message>
    <message>
        <source>Couleur de l&apos;entrée</source>
        <translation>Entrance color</translation>
    </message>
    <message>
        <source>Choisissez la couleur de l&apos;entrée.</source>
        <translation>Choose the color of the entrance.</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Couleur de la sortie</source>
        <translation>Exit color</translation>
    </message>
    <message>
        <source>Choisissez la couleur de la sortie.</source>
        <translation>Choose the color of the exit.</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Couleur de test</source>
        <translation>Test color</translation>
    </message>
    <message>
        <source>Choisissez la couleur de test.</source>
        <translation>Choose the test color.</translation>
    </message>
    <message>
        <source>Fond de la fenêtre</source>
        <translation>Window background</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Couleurs</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>de la couleur des chemins</source>
        <translation>the color of the paths</translation>
    </message>
    <message>
        <source>blanc</source>
        <translation>white</translation>
    </message>
    <message>
        <source>en labyrinthes clairs</source>
        <translation>pale mazes</translation>
    </message>
</context>
<context>
    <name>FichierLabyrinthe</name>
    <message>
        <source>Impossible d&apos;ouvrir le fichier « %1 ».</source>
        <translation>Cannot open the file “%1”.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est incomplet.</source>
        <translation>The file “%1” is incomplete.</translation>
    </message>
    <message>
        <source>Les cellules manquantes sont laissées vides.</source>
        <translation>The missing cells are left open.</translation>
    </message>
    <message>
        <source>Le labyrinthe n&apos;a pas pu être mis au format du fichier.</source>
        <translation>The maze could not be put into the file&apos;s format.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » n&apos;a pas pu être enregistré.</source>
        <translation>The file “%1” could not be saved.</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment effacer ce labyrinthe pour en ouvrir un autre?</source>
        <translation>Do you really want to erase this maze and open another one?</translation>
    </message>
    <message>
        <source>Si il s&apos;agit d&apos;un fichier de réglages, le labyrinthe ne sera pas effacé.</source>
        <translation>If the file holds settings, the maze will not be erased.</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Labyrinthe2, Labyrinthe1</source>
        <translation>Mazes</translation>
    </message>
    <message>
        <source>Labyrinthe2</source>
        <translation>Maze</translation>
    </message>
    <message>
        <source>Labyrinthe1</source>
        <translation>Maze, version 1</translation>
    </message>
</context>
<context>
    <name>FileRecords</name>
    <message>
        <source>Il s&apos;agit d&apos;un fichier de réglages. Les réglages sont importés et appliqués au labyrinthe courant.</source>
        <translation>This is a settings file. The settings are imported and applied to the current maze.</translation>
    </message>
    <message>
        <source>Il s&apos;agit d&apos;un fichier de réglages. Les réglages sont importés.</source>
        <translation>This is a settings file. The settings are imported.</translation>
    </message>
    <message>
        <source>Erreur lors de la lecture du fichier.</source>
        <translation>Error while reading the file.</translation>
    </message>
    <message>
        <source>Le labyrinthe n&apos;est pas importé, mais les autres valeurs du fichier le sont.</source>
        <translation>The maze is not imported, but the file&apos;s other values are.</translation>
    </message>
    <message>
        <source>Erreur: dans un fichier Meandrolith v.2, les valeurs /LABY/ doivent être précédées des valeurs /LARG/ et /HAUT/.</source>
        <translation>Error: in a Meandrolith v.2 file, the /LABY/ values must come after the /LARG/ and /HAUT/ values.</translation>
    </message>
    <message>
        <source>Une partie des données du fichier n&apos;est pas reconnue par cette version de Meandrolith. C&apos;est sans conséquence pour les autres données.</source>
        <translation>Part of the file&apos;s data is not recognized by this version of Meandrolith. The rest of the data is not affected.</translation>
    </message>
    <message>
        <source>Balise: %1   Type de données: %2</source>
        <translation>Tag: %1   Data type: %2</translation>
    </message>
    <message>
        <source>Erreur lors de la lecture du fichier, impossible de la terminer.</source>
        <translation>Error while reading the file: it could not be read to the end.</translation>
    </message>
</context>
<context>
    <name>GenerateCommand</name>
    <message>
        <source>argument inattendu « %1 ».</source>
        <translation>unexpected argument “%1”.</translation>
    </message>
    <message>
        <source>il manque la sortie : -o SORTIE</source>
        <translation>the output is missing: -o OUTPUT</translation>
    </message>
    <message>
        <source>--cells et --canvas donnent tous deux la taille : l&apos;un ou l&apos;autre.</source>
        <translation>--cells and --canvas both give the size: use one or the other.</translation>
    </message>
    <message>
        <source>--paper ne sert qu&apos;avec --sheet.</source>
        <translation>--paper only goes with --sheet.</translation>
    </message>
    <message>
        <source>--solution %1 ne sert qu&apos;avec --sheet.</source>
        <translation>--solution %1 only goes with --sheet.</translation>
    </message>
    <message>
        <source>--cells %1 : un labyrinthe a au moins 3 × 3 cases.</source>
        <translation>--cells %1: a maze has at least 3 × 3 cells.</translation>
    </message>
    <message>
        <source>--canvas %1x%2 : la zone doit contenir au moins 3 × 3 cases de %3 pixels.</source>
        <translation>--canvas %1x%2: the area must hold at least 3 × 3 cells of %3 pixels.</translation>
    </message>
    <message>
        <source>un labyrinthe de %1 × %2 cases dépasse la limite de %3 cases.</source>
        <translation>a maze of %1 × %2 cells exceeds the limit of %3 cells.</translation>
    </message>
    <message>
        <source>Labyrinthe {n}</source>
        <translation>Maze {n}</translation>
    </message>
    <message>
        <source>extension inconnue pour %1 : choisissez %2.</source>
        <translation>unknown extension for %1: choose %2.</translation>
    </message>
    <message>
        <source>%1 labyrinthes ne peuvent pas s&apos;écrire dans le seul fichier %2 : mettez {n} ou {seed} dans son nom.</source>
        <translation>%1 mazes cannot all be written to the one file %2: put {n} or {seed} in its name.</translation>
    </message>
    <message>
        <source>Tracé</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Tracé du labyrinthe</source>
        <translation>Drawing the maze</translation>
    </message>
    <message>
        <source>%1, page %2 : graine %3
</source>
        <translation>%1, page %2: seed %3
</translation>
    </message>
    <message>
        <source>Écriture de %1</source>
        <translation>Writing %1</translation>
    </message>
    <message>
        <source>%1 : graine %2
</source>
        <translation>%1: seed %2
</translation>
    </message>
</context>
<context>
    <name>GifAnimation</name>
    <message>
        <source>l&apos;image serait trop grande pour le format GIF.</source>
        <translation>the picture would be too large for the GIF format.</translation>
    </message>
</context>
<context>
    <name>GrowthAnimation</name>
    <message>
        <source>l&apos;animation serait trop grande (%1 × %2 pixels ; le format %3 en a au plus %4 de côté).</source>
        <translation>the animation would be too large (%1 × %2 pixels; the %3 format allows at most %4 a side).</translation>
    </message>
    <message>
        <source>l&apos;animation serait trop grande (%1 × %2 pixels ; %3 pixels au plus).</source>
        <translation>the animation would be too large (%1 × %2 pixels; %3 pixels at most).</translation>
    </message>
    <message>
        <source>un labyrinthe a au moins 3 × 3 cases.</source>
        <translation>a maze has at least 3 × 3 cells.</translation>
    </message>
    <message>
        <source>aucun chemin ne relie l&apos;entrée à la sortie de ce labyrinthe.</source>
        <translation>no path links this maze&apos;s entrance to its exit.</translation>
    </message>
    <message>
        <source>.webp ou .gif</source>
        <translation>.webp or .gif</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>Utilisation : meandrolith-cli generate [OPTIONS] -o SORTIE

Trace des labyrinthes comme la fenêtre de Meandrolith : une même zone, une même épaisseur,
une même longueur des traits et une même graine donnent le même labyrinthe.

Taille :
  --cells LxH          le labyrinthe en cases, au moins 3x3
  --canvas LxH         ou la zone de la fenêtre en pixels, que les cases remplissent
                       (270x270 par défaut)
  --thickness E        le côté d&apos;une case en pixels, de 1 à 255 (5 par défaut)

Tracé :
  --corridor V         la longueur moyenne des traits, de 0 à 1000 (900 par défaut)
  --seed N             la graine du hasard (tirée au hasard par défaut) ; le labyrinthe n
                       d&apos;une série prend la graine N + n - 1
  --count K            le nombre de labyrinthes (1 par défaut)
  --solution           les images montrent la solution (les fichiers .mndr la gardent
                       toujours)
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  --title T            le titre, où {n} est le numéro et {seed} la graine
                       (« Labyrinthe {n} » par défaut)

Sortie :
  -o, --output SORTIE  le fichier ; pour une série, un modèle où {n} devient le numéro
                       et {seed} la graine : maze-{n}.png
  --sheet              un seul PDF, une page par labyrinthe, comme « sheet » ; alors
                       --paper A4|Letter et --solution same-page|next-page|none
  -q, --quiet          pas de barre de progression

Chaque labyrinthe écrit est annoncé sur la sortie standard avec sa graine.
</source>
        <translation>Usage: meandrolith-cli generate [OPTIONS] -o OUTPUT

Draws mazes as Meandrolith&apos;s window does: the same area, thickness, corridor length
and seed give the same maze.

Size:
  --cells WxH          the maze in cells, at least 3x3
  --canvas WxH         or the window&apos;s area in pixels, which the cells fill
                       (270x270 by default)
  --thickness T        the side of a cell in pixels, from 1 to 255 (5 by default)

Drawing:
  --corridor V         the average corridor length, from 0 to 1000 (900 by default)
  --seed N             the random seed (picked at random by default); maze n of a
                       batch gets the seed N + n - 1
  --count K            how many mazes (1 by default)
  --solution           the pictures show the solution (.mndr files always keep it)
  --colours C,C,C,C,C,C
                       the six colors in hexadecimal RRGGBB: paths, walls, solution,
                       entrance, exit, test
  --title T            the title, where {n} is the number and {seed} the seed
                       (&quot;Maze {n}&quot; by default)

Output:
  -o, --output OUTPUT  the file; for a batch, a pattern where {n} becomes the number
                       and {seed} the seed: maze-{n}.png
  --sheet              a single PDF, one page per maze, as &quot;sheet&quot; makes; then
                       --paper A4|Letter and --solution same-page|next-page|none
  -q, --quiet          no progress bar

Each maze written is announced on the standard output with its seed.
</translation>
    </message>
    <message>
        <source>Utilisation : meandrolith-cli solve ENTRÉE -o SORTIE [OPTIONS]

Trouve le chemin de l&apos;entrée à la sortie et écrit le labyrinthe avec sa solution : dans
un fichier .mndr, ou dessinée dans une image. Un labyrinthe sans chemin est signalé et
rien n&apos;est écrit (code 1).

ENTRÉE est un fichier .mndr ou .mn.

Options :
  -o, --output SORTIE  le fichier écrit, au format de son extension
  --thickness E        le côté d&apos;une case en pixels, de 1 à 255 (celui du fichier par
                       défaut ; 2 pour un fichier .mn)
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  -q, --quiet          pas de barre de progression
</source>
        <translation>Usage: meandrolith-cli solve INPUT -o OUTPUT [OPTIONS]

Finds the path from the entrance to the exit and writes the maze with its solution: in
a .mndr file, or drawn in a picture. A maze without a path is reported and nothing is
written (code 1).

INPUT is a .mndr or .mn file.

Options:
  -o, --output OUTPUT  the file written, in the format of its extension
  --thickness T        the side of a cell in pixels, from 1 to 255 (the file&apos;s by
                       default; 2 for a .mn file)
  --colours C,C,C,C,C,C
                       the six colors in hexadecimal RRGGBB: paths, walls, solution,
                       entrance, exit, test
  -q, --quiet          no progress bar
</translation>
    </message>
    <message>
        <source>Utilisation : meandrolith-cli convert ENTRÉE -o SORTIE [OPTIONS]

Convertit un labyrinthe vers le format de l&apos;extension de SORTIE : .mndr, .mn, .png,
.jpg, .pct, .svg ou .pdf. ENTRÉE est un fichier .mndr ou .mn.

Options :
  -o, --output SORTIE  le fichier écrit
  --thickness E        le côté d&apos;une case en pixels, de 1 à 255 (celui du fichier par
                       défaut ; 2 pour un fichier .mn)
  --solution           les images montrent la solution
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  -q, --quiet          pas de barre de progression
</source>
        <translation>Usage: meandrolith-cli convert INPUT -o OUTPUT [OPTIONS]

Converts a maze to the format of OUTPUT&apos;s extension: .mndr, .mn, .png, .jpg, .pct,
.svg or .pdf. INPUT is a .mndr or .mn file.

Options:
  -o, --output OUTPUT  the file written
  --thickness T        the side of a cell in pixels, from 1 to 255 (the file&apos;s by
                       default; 2 for a .mn file)
  --solution           the pictures show the solution
  --colours C,C,C,C,C,C
                       the six colors in hexadecimal RRGGBB: paths, walls, solution,
                       entrance, exit, test
  -q, --quiet          no progress bar
</translation>
    </message>
    <message>
        <source>Utilisation : meandrolith-cli sheet ENTRÉE... -o SORTIE.pdf [OPTIONS]

Un PDF à imprimer : un labyrinthe par page sous son titre, dans le style du titre de son
fichier, agrandi ou réduit pour remplir la zone imprimable.

Options :
  -o, --output SORTIE.pdf
  --paper A4|Letter    le format du papier (A4 par défaut)
  --solution MODE      same-page : la solution à côté ou au-dessous du labyrinthe (par
                       défaut) ; next-page : sur la page suivante ; none : pas de solution
  --title T            le titre de chaque page au lieu de celui du fichier ; {n} y devient
                       le numéro du labyrinthe
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test
  -q, --quiet          pas de barre de progression
</source>
        <translation>Usage: meandrolith-cli sheet INPUT... -o OUTPUT.pdf [OPTIONS]

A PDF to print: one maze per page under its title, in the style of its file&apos;s title,
enlarged or reduced to fill the printable area.

Options:
  -o, --output OUTPUT.pdf
  --paper A4|Letter    the paper size (A4 by default)
  --solution MODE      same-page: the solution beside or below the maze (the
                       default); next-page: on the next page; none: no solution
  --title T            each page&apos;s title instead of its file&apos;s; {n} becomes the
                       maze&apos;s number
  --colours C,C,C,C,C,C
                       the six colors in hexadecimal RRGGBB: paths, walls, solution,
                       entrance, exit, test
  -q, --quiet          no progress bar
</translation>
    </message>
    <message>
        <source>Utilisation : meandrolith-cli COMMANDE [OPTIONS]

Des labyrinthes en nombre, des images vectorielles et des feuilles à imprimer, en ligne
de commande : les mêmes algorithmes, les mêmes fichiers et les mêmes images que les
fenêtres de Meandrolith.

Commandes :
  generate   trace un ou plusieurs labyrinthes
  solve      écrit un labyrinthe avec sa solution, en fichier ou en image
  convert    convertit un labyrinthe d&apos;un format à un autre
  sheet      met des labyrinthes en pages dans un PDF à imprimer
  animate    fait de la croissance d&apos;un labyrinthe une image animée

Le format de sortie vient de l&apos;extension : .mndr (Meandrolith), .mn (Meandrolith
version 1), .png, .jpg, .pct (PICT), .svg, .pdf ; pour animate, .webp ou .gif.

Options :
  -h, --help   cette aide ; « meandrolith-cli COMMANDE --help » pour une commande
  --version    la version

Codes de sortie : 0 réussite, 1 donnée incorrecte (fichier absent ou endommagé, valeur
hors limites, fichier impossible à écrire), 2 commande mal formée.
</source>
        <translation>Usage: meandrolith-cli COMMAND [OPTIONS]

Mazes in bulk, vector pictures and sheets to print, from the command line: the same
algorithms, the same files and the same pictures as Meandrolith&apos;s windows.

Commands:
  generate   draws one maze or many
  solve      writes a maze with its solution, as a file or a picture
  convert    converts a maze from one format to another
  sheet      lays mazes out on the pages of a PDF to print
  animate    makes a maze&apos;s growth an animated picture

The output&apos;s extension chooses its format: .mndr (Meandrolith), .mn (Meandrolith
version 1), .png, .jpg, .pct (PICT), .svg, .pdf; for animate, .webp or .gif.

Options:
  -h, --help   this help; &quot;meandrolith-cli COMMAND --help&quot; for one command
  --version    the version

Exit codes: 0 success, 1 bad input (a missing or damaged file, a value out of range,
a file that cannot be written), 2 a malformed command.
</translation>
    </message>
    <message>
        <source>Utilisation : meandrolith-cli animate [OPTIONS] -o SORTIE

Le labyrinthe qui grandit, comme la fenêtre le montre à ce rythme, en image animée qui se
lit partout (navigateurs, diaporamas) : de la bordure murée avec l&apos;entrée et la sortie au
labyrinthe fini, qui reste affiché une seconde. La dernière image est celle de « generate »
avec les mêmes options, au pixel près.

Le format vient de l&apos;extension : .webp (WebP animé sans perte) ou .gif.

Taille :
  --cells LxH          le labyrinthe en cases, au moins 3x3
  --canvas LxH         ou la zone de la fenêtre en pixels, que les cases remplissent
                       (270x270 par défaut)
  --thickness E        le côté d&apos;une case en pixels, de 1 à 255 (5 par défaut)

Tracé :
  --corridor V         la longueur moyenne des traits, de 0 à 1000 (900 par défaut)
  --seed N             la graine du hasard (tirée au hasard par défaut) ; le labyrinthe n
                       d&apos;une série prend la graine N + n - 1
  --count K            le nombre de labyrinthes (1 par défaut)
  --colours C,C,C,C,C,C
                       les six couleurs en hexadécimal RRGGBB : chemins, murs, solution,
                       entrée, sortie, test

Animation :
  --duration S         la durée de la croissance en secondes, de 0,1 à 600 (3 par défaut,
                       le rythme de la fenêtre)
  --fps N              les images par seconde, de 1 à 50 (25 par défaut)
  --solution           la solution se trace sur le labyrinthe fini pendant la dernière
                       seconde
  --no-loop            l&apos;animation se joue une fois au lieu de recommencer sans fin

Sortie :
  -o, --output SORTIE  le fichier ; pour une série, un modèle où {n} devient le numéro
                       et {seed} la graine : maze-{n}.webp
  -q, --quiet          pas de barre de progression

Chaque animation écrite est annoncée sur la sortie standard avec sa graine.
</source>
        <translation>Usage: meandrolith-cli animate [OPTIONS] -o OUTPUT

The maze growing, as the window shows it at that pace, as an animated picture that plays
anywhere (browsers, slide shows): from the walled border with its entrance and exit to
the finished maze, which stays one second. The last frame is the picture &quot;generate&quot;
makes with the same options, pixel for pixel.

The extension chooses the format: .webp (lossless animated WebP) or .gif.

Size:
  --cells WxH          the maze in cells, at least 3x3
  --canvas WxH         or the window&apos;s area in pixels, which the cells fill
                       (270x270 by default)
  --thickness T        the side of a cell in pixels, from 1 to 255 (5 by default)

Drawing:
  --corridor V         the average corridor length, from 0 to 1000 (900 by default)
  --seed N             the random seed (picked at random by default); maze n of a
                       batch gets the seed N + n - 1
  --count K            how many mazes (1 by default)
  --colours C,C,C,C,C,C
                       the six colors in hexadecimal RRGGBB: paths, walls, solution,
                       entrance, exit, test

Animation:
  --duration S         the growth&apos;s duration in seconds, from 0.1 to 600 (3 by default,
                       the window&apos;s pace)
  --fps N              frames per second, from 1 to 50 (25 by default)
  --solution           the solution is traced over the finished maze during the last
                       second
  --no-loop            the animation plays once instead of starting again endlessly

Output:
  -o, --output OUTPUT  the file; for a batch, a pattern where {n} becomes the number
                       and {seed} the seed: maze-{n}.webp
  -q, --quiet          no progress bar

Each animation written is announced on the standard output with its seed.
</translation>
    </message>
</context>
<context>
    <name>LabyWin</name>
    <message>
        <source>Labyrinthe</source>
        <translation>Maze</translation>
    </message>
    <message>
        <source>Taille de la fenêtre</source>
        <translation>Window size</translation>
    </message>
    <message>
        <source>Les flèches agrandissent ou réduisent la fenêtre</source>
        <translation>The arrow keys enlarge or shrink the window</translation>
    </message>
    <message>
        <source>%1*%2 pts, %3*%4 pxls</source>
        <translation>%1*%2 cells, %3*%4 px</translation>
    </message>
    <message>
        <source>Grille de %1 × %2 cases, zone de %3 × %4 pixels</source>
        <translation>Grid of %1 × %2 cells, area of %3 × %4 pixels</translation>
    </message>
    <message>
        <source>L&apos;image serait trop grande.</source>
        <translation>The picture would be too large.</translation>
    </message>
    <message>
        <source>L&apos;export au format %1 a échoué.</source>
        <translation>The %1 export failed.</translation>
    </message>
    <message>
        <source>Aucun chemin ne relie l&apos;entrée à la sortie de ce labyrinthe.</source>
        <translation>No path leads from the entrance to the exit of this maze.</translation>
    </message>
    <message>
        <source>Voulez vous vraiment effacer ce labyrinthe?</source>
        <translation>Do you really want to erase this maze?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>MazeFile</name>
    <message>
        <source>erreur lors de la lecture du fichier %1 : %2</source>
        <translation>error while reading the file %1: %2</translation>
    </message>
    <message>
        <source>Erreur: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>le labyrinthe annoncé (%1 cellules) est trop grand pour ce fichier.</source>
        <translation>the announced maze (%1 cells) is too large for this file.</translation>
    </message>
    <message>
        <source>%1 : une partie des données du fichier n&apos;est pas reconnue par cette version de Meandrolith. C&apos;est sans conséquence pour les autres données. Balise: %2   Type de données: %3</source>
        <translation>%1: part of the file&apos;s data is not recognized by this version of Meandrolith. The rest of the data is not affected. Tag: %2   Data type: %3</translation>
    </message>
    <message>
        <source>%1 est un fichier de réglages : il ne contient pas de labyrinthe.</source>
        <translation>%1 is a settings file: it holds no maze.</translation>
    </message>
    <message>
        <source>dans un fichier Meandrolith v.2, les valeurs /LABY/ doivent être précédées des valeurs /LARG/ et /HAUT/.</source>
        <translation>in a Meandrolith v.2 file, the /LABY/ values must come after the /LARG/ and /HAUT/ values.</translation>
    </message>
    <message>
        <source>le fichier ne contient pas de labyrinthe.</source>
        <translation>the file holds no maze.</translation>
    </message>
    <message>
        <source>le fichier se termine avant la dernière case du labyrinthe.</source>
        <translation>the file ends before the maze&apos;s last cell.</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>le fichier %1 n&apos;existe pas.</source>
        <translation>the file %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 est un dossier, pas un fichier de labyrinthe.</source>
        <translation>%1 is a folder, not a maze file.</translation>
    </message>
    <message>
        <source>impossible d&apos;ouvrir le fichier %1 : %2</source>
        <translation>cannot open the file %1: %2</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier de labyrinthe (.mndr ou .mn).</source>
        <translation>%1 is not a maze file (.mndr or .mn).</translation>
    </message>
</context>
<context>
    <name>MazeTrail</name>
    <message>
        <source>entrée</source>
        <translation>entrance</translation>
    </message>
    <message>
        <source>sortie</source>
        <translation>exit</translation>
    </message>
    <message>
        <source>impasse</source>
        <translation>dead end</translation>
    </message>
    <message>
        <source>, aucun passage</source>
        <translation>, no way out</translation>
    </message>
    <message>
        <source>haut</source>
        <translation>up</translation>
    </message>
    <message>
        <source>bas</source>
        <translation>down</translation>
    </message>
    <message>
        <source>gauche</source>
        <translation>left</translation>
    </message>
    <message>
        <source>droite</source>
        <translation>right</translation>
    </message>
    <message>
        <source>ligne %1, colonne %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>carrefour</source>
        <translation>crossroads</translation>
    </message>
    <message>
        <source> : </source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>MazeWriter</name>
    <message>
        <source>le dossier %1 n&apos;existe pas.</source>
        <translation>the folder %1 does not exist.</translation>
    </message>
    <message>
        <source>c&apos;est un dossier.</source>
        <translation>it is a folder.</translation>
    </message>
    <message>
        <source>impossible d&apos;écrire le fichier %1 : %2</source>
        <translation>cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>aucun chemin ne relie l&apos;entrée à la sortie de ce labyrinthe.</source>
        <translation>no path leads from the entrance to the exit of this maze.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas écrit : %2</source>
        <translation>%1 is not written: %2</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>l&apos;image serait trop grande pour le format PNG.</source>
        <translation>the picture would be too large for the PNG format.</translation>
    </message>
    <message>
        <source>l&apos;image serait trop grande (%1 × %2 pixels) ; le PNG, le SVG et le PDF n&apos;ont pas cette limite.</source>
        <translation>the picture would be too large (%1 × %2 pixels); PNG, SVG and PDF have no such limit.</translation>
    </message>
    <message>
        <source>le PDF n&apos;a pas pu être produit.</source>
        <translation>the PDF could not be made.</translation>
    </message>
</context>
<context>
    <name>NomreglWin</name>
    <message>
        <source>Nom du jeu de réglages:</source>
        <translation>Name of the settings:</translation>
    </message>
    <message>
        <source>Nom du jeu de réglages</source>
        <translation>Name of the settings</translation>
    </message>
    <message>
        <source>Jeu de réglages enregistré.</source>
        <translation>Settings saved.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nom du jeu</source>
        <translation>Settings Name</translation>
    </message>
    <message>
        <source>Ce nom ne peut pas servir de nom de jeu de réglages.</source>
        <translation>This name cannot be used for saved settings.</translation>
    </message>
    <message>
        <source>Le dossier des réglages « %1 » n&apos;a pas pu être créé.</source>
        <translation>The settings folder “%1” could not be created.</translation>
    </message>
    <message>
        <source>Ce jeu de réglages existe. L&apos;écraser?</source>
        <translation>These settings already exist. Replace them?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Sauvegarde du jeu de réglages annulée.</source>
        <translation>The settings were not saved.</translation>
    </message>
</context>
<context>
    <name>OptenrWin</name>
    <message>
        <source>Sauvegarder</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Enregistrer le labyrinthe au format Meandrolith. La solution pourra être trouvée plus tard.
Le labyrinthe pourra être utilisé par d&apos;autres programmes (par exemple pour être joué).</source>
        <translation>Saves the maze in Meandrolith&apos;s format. Its solution can be found later.
Other programs can use the maze too (to play it, for instance).</translation>
    </message>
    <message>
        <source>Meandrolith (version 1)</source>
        <translation>Meandrolith (version 1)</translation>
    </message>
    <message>
        <source>Enregistrer le labyrinthe au format Meandrolith version 1. Utilisé pour la compatibilité avec les anciennes versions de Meandrolith. Vous perdez alors des données telles que le titre, les couleurs et l&apos;épaisseur du trait. De plus, une erreur de conception de la version précédente oblige à ouvrir deux fois à la suite le labyrinthe avant de pouvoir en trouver la solution.</source>
        <translation>Saves the maze in Meandrolith&apos;s version 1 format, for older versions of Meandrolith. Data such as the title, the colors and the line thickness are lost. Moreover, a design flaw of that version means the maze must be opened twice in a row before its solution can be found.</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Enregistrer le labyrinthe au format JPEG. Enregistre le labyrinthe sous forme d&apos;image compressée altérée. Vous ne pourrez plus utiliser ce labyrinthe dans Meandrolith.</source>
        <translation>Saves the maze in JPEG format, as a compressed picture that loses some detail. Meandrolith will not be able to use this maze again.</translation>
    </message>
    <message>
        <source>Enregistrer le labyrinthe au format PICT. Enregistre le labyrinthe sous forme d&apos;image non compressée. Vous ne pourrez plus utiliser ce labyrinthe dans Meandrolith.</source>
        <translation>Saves the maze in PICT format, as an uncompressed picture. Meandrolith will not be able to use this maze again.</translation>
    </message>
    <message>
        <source>Enregistrer le labyrinthe au format PNG. Enregistre le labyrinthe sous forme d&apos;image compressée non altérée. Vous ne pourrez plus utiliser ce labyrinthe dans Meandrolith.</source>
        <translation>Saves the maze in PNG format, as a compressed picture that keeps every detail. Meandrolith will not be able to use this maze again.</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Tracer la solution</source>
        <translation>Draw the solution</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Options de sauvegarde</source>
        <translation>Save Options</translation>
    </message>
</context>
<context>
    <name>OptionValues</name>
    <message>
        <source>--%1 %2 : valeur incorrecte (il faut %3).</source>
        <translation>--%1 %2: wrong value (%3 is needed).</translation>
    </message>
    <message>
        <source>une taille comme 60x40</source>
        <translation>a size such as 60x40</translation>
    </message>
    <message>
        <source>un nombre entier</source>
        <translation>a whole number</translation>
    </message>
    <message>
        <source>--%1 %2 : la valeur doit aller de %3 à %4.</source>
        <translation>--%1 %2: the value must be from %3 to %4.</translation>
    </message>
    <message>
        <source>un entier de 0 à 18446744073709551615</source>
        <translation>a whole number from 0 to 18446744073709551615</translation>
    </message>
    <message>
        <source>six couleurs RRGGBB séparées par des virgules, pour les chemins, les murs, la solution, l&apos;entrée, la sortie et le test</source>
        <translation>six RRGGBB colors separated by commas, for the paths, the walls, the solution, the entrance, the exit and the test</translation>
    </message>
    <message>
        <source>une couleur RRGGBB en hexadécimal au lieu de « %1 »</source>
        <translation>a hexadecimal RRGGBB color instead of “%1”</translation>
    </message>
    <message>
        <source>un nombre de secondes</source>
        <translation>a number of seconds</translation>
    </message>
</context>
<context>
    <name>OutputFormat</name>
    <message>
        <source>.mndr, .mn, .png, .jpg, .pct, .svg ou .pdf</source>
        <translation>.mndr, .mn, .png, .jpg, .pct, .svg or .pdf</translation>
    </message>
</context>
<context>
    <name>PaletteWin</name>
    <message>
        <source>Tracer</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Réglages &gt;</source>
        <translation>Settings &gt;</translation>
    </message>
    <message>
        <source>Sauvegarder</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Stop! (arrêter le tracé)</source>
        <translation>Stop! (stop drawing)</translation>
    </message>
    <message>
        <source>La fenêtre est trop petite pour y tracer un labyrinthe. Veuillez la redimensionner.</source>
        <translation>The window is too small to draw a maze in. Please make it larger.</translation>
    </message>
    <message>
        <source>La fenêtre est trop grande pour y tracer un labyrinthe avec cette épaisseur de trait. Veuillez la réduire ou choisir des traits plus épais.</source>
        <translation>The window is too large for a maze with lines this thin. Please make it smaller or choose thicker lines.</translation>
    </message>
    <message>
        <source>Voulez vous vraiment effacer ce labyrinthe?</source>
        <translation>Do you really want to erase this maze?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Réglages &lt;</source>
        <translation>Settings &lt;</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>L&apos;image est vide.</source>
        <translation>The picture is empty.</translation>
    </message>
    <message>
        <source>Le fichier JPEG n&apos;a pas pu être écrit.</source>
        <translation>The JPEG file could not be written.</translation>
    </message>
    <message>
        <source>L&apos;image est trop grande pour le format PICT.</source>
        <translation>The picture is too large for the PICT format.</translation>
    </message>
    <message>
        <source>Format d&apos;image inconnu.</source>
        <translation>Unknown picture format.</translation>
    </message>
    <message>
        <source>Le fichier PNG n&apos;a pas pu être écrit.</source>
        <translation>The PNG file could not be written.</translation>
    </message>
</context>
<context>
    <name>PrintWin</name>
    <message>
        <source>L</source>
        <translation>M</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Taille:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Format d&apos;impression...</source>
        <translation>Page Setup...</translation>
    </message>
    <message>
        <source>Affichage échelle</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Labyrinthe</source>
        <translation>Maze</translation>
    </message>
    <message>
        <source>Imprimer le labyrinthe</source>
        <translation>Print the maze</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Imprimer la solution</source>
        <translation>Print the solution</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Imprimer le titre</source>
        <translation>Print the title</translation>
    </message>
    <message>
        <source>Modifier...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Modifier le titre...</source>
        <translation>Edit the title...</translation>
    </message>
    <message>
        <source>Largeur:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Taille du labyrinthe</source>
        <translation>Size of the maze</translation>
    </message>
    <message>
        <source>Taille de la solution</source>
        <translation>Size of the solution</translation>
    </message>
    <message>
        <source>Largeur du titre</source>
        <translation>Width of the title</translation>
    </message>
    <message>
        <source>Place du labyrinthe sur la page</source>
        <translation>Place of the maze on the page</translation>
    </message>
    <message>
        <source>Place de la solution sur la page</source>
        <translation>Place of the solution on the page</translation>
    </message>
    <message>
        <source>Place du titre sur la page</source>
        <translation>Place of the title on the page</translation>
    </message>
    <message>
        <source>Aperçu de la page</source>
        <translation>Page preview</translation>
    </message>
    <message>
        <source>Affichage à l&apos;échelle 1/%1</source>
        <translation>Shown at 1/%1 scale</translation>
    </message>
    <message>
        <source>L&apos;impression n&apos;a pas pu commencer : l&apos;imprimante ou le fichier refuse la page.</source>
        <translation>Printing could not start: the printer or the file refuses the page.</translation>
    </message>
    <message>
        <source>L&apos;impression a échoué : la page n&apos;a pas pu être envoyée en entier.</source>
        <translation>Printing failed: the page could not be sent in full.</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>  reste </source>
        <translation>  left </translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>Reglageswin</name>
    <message>
        <source>Épaisseur des traits</source>
        <translation>Line thickness</translation>
    </message>
    <message>
        <source>Longueur moyenne des traits:</source>
        <translation>Average corridor length:</translation>
    </message>
    <message>
        <source>90 %</source>
        <translation>90%</translation>
    </message>
    <message>
        <source>Longueur moyenne des traits</source>
        <translation>Average corridor length</translation>
    </message>
    <message>
        <source>La solution se rapproche de la diagonale. Plus lent à tracer.</source>
        <translation>The solution keeps near the diagonal. Slower to draw.</translation>
    </message>
    <message>
        <source>La solution est facile: beaucoup de longs couloirs. Plus rapide à tracer.</source>
        <translation>An easy solution: many long corridors. Faster to draw.</translation>
    </message>
    <message>
        <source>Titre... </source>
        <translation>Title... </translation>
    </message>
    <message>
        <source>Couleurs... </source>
        <translation>Colors... </translation>
    </message>
    <message>
        <source>Réglages:</source>
        <translation>Settings:</translation>
    </message>
    <message>
        <source>Jeu de réglages</source>
        <translation>Saved settings</translation>
    </message>
    <message>
        <source>Enregistrer les
réglages courants</source>
        <translation>Save the
current settings</translation>
    </message>
    <message>
        <source>Enregistrer les réglages courants</source>
        <translation>Save the current settings</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>En pixels, de 1 à 255</source>
        <translation>In pixels, from 1 to 255</translation>
    </message>
    <message>
        <source>Épaisseur des traits:             pixel.</source>
        <translation>Line thickness:                 pixel.</translation>
    </message>
    <message>
        <source>Épaisseur des traits:             pixels.</source>
        <translation>Line thickness:                 pixels.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <comment>percentage</comment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>La valeur est incorrecte.</source>
        <translation>The value is not valid.</translation>
    </message>
    <message>
        <source>Préférez-vous changer la taille de la fenêtre ou effacer le labyrinthe?</source>
        <translation>Would you rather resize the window or erase the maze?</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Changer</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Avec cette épaisseur, la fenêtre de ce labyrinthe dépasserait %1 pixels.</source>
        <translation>With lines this thick, this maze&apos;s window would be over %1 pixels.</translation>
    </message>
    <message>
        <source>Voulez vous vraiment effacer ce labyrinthe?</source>
        <translation>Do you really want to erase this maze?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Défaut</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Courants</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment que toutes les valeurs reviennent aux valeurs par défaut, y compris les couleurs et le titre?</source>
        <translation>Do you really want every value back to its default, the colors and the title included?</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment perdre les réglages courants?</source>
        <translation>Do you really want to lose the current settings?</translation>
    </message>
    <message>
        <source>Erreur: ce fichier de réglages n&apos;existe pas.Vérifiez qu&apos;il se trouve dans le dossier &apos;Réglages&apos;.</source>
        <translation>Error: this settings file does not exist. Check that it is in the &apos;Réglages&apos; folder.</translation>
    </message>
    <message>
        <source>Réglages ouverts</source>
        <translation>Settings open</translation>
    </message>
    <message>
        <source>Réglages fermés</source>
        <translation>Settings closed</translation>
    </message>
</context>
<context>
    <name>SheetCommand</name>
    <message>
        <source>--paper %1 : le papier est A4 ou Letter.</source>
        <translation>--paper %1: the paper is A4 or Letter.</translation>
    </message>
    <message>
        <source>--solution %1 : la solution est same-page, next-page ou none.</source>
        <translation>--solution %1: the solution is same-page, next-page or none.</translation>
    </message>
    <message>
        <source>%1 : une feuille s&apos;écrit en PDF (extension .pdf).</source>
        <translation>%1: a sheet is written as a PDF (extension .pdf).</translation>
    </message>
    <message>
        <source>le PDF n&apos;a pas pu être produit.</source>
        <translation>the PDF could not be made.</translation>
    </message>
    <message>
        <source>aucun labyrinthe à mettre en page.</source>
        <translation>no maze to lay out.</translation>
    </message>
    <message>
        <source>il manque la sortie : -o SORTIE.pdf</source>
        <translation>the output is missing: -o OUTPUT.pdf</translation>
    </message>
    <message>
        <source>Mise en page</source>
        <translation>Laying out</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>Le disque est plein : il n&apos;y a plus de place pour ce fichier.</source>
        <translation>The disk is full: there is no room left for this file.</translation>
    </message>
    <message>
        <source>Votre quota d&apos;espace disque est atteint : il n&apos;y a plus de place pour ce fichier.</source>
        <translation>Your disk quota is used up: there is no room left for this file.</translation>
    </message>
    <message>
        <source>Le fichier est trop grand pour ce disque.</source>
        <translation>The file is too large for this disk.</translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas la permission d&apos;accéder à ce fichier ou à ce dossier.</source>
        <translation>You do not have permission to access this file or folder.</translation>
    </message>
    <message>
        <source>Cette opération n&apos;est pas permise sur ce fichier.</source>
        <translation>This operation is not permitted on this file.</translation>
    </message>
    <message>
        <source>Le disque est en lecture seule : rien ne peut y être enregistré.</source>
        <translation>The disk is read-only: nothing can be saved on it.</translation>
    </message>
    <message>
        <source>Le dossier ou le fichier n&apos;existe pas.</source>
        <translation>The folder or the file does not exist.</translation>
    </message>
    <message>
        <source>Une partie du chemin n&apos;est pas un dossier.</source>
        <translation>Part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Ce nom est celui d&apos;un dossier, pas d&apos;un fichier.</source>
        <translation>This name is a folder, not a file.</translation>
    </message>
    <message>
        <source>Le nom du fichier est trop long.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>Trop de fichiers sont ouverts en même temps.</source>
        <translation>Too many files are open at the same time.</translation>
    </message>
    <message>
        <source>Le disque n&apos;a pas pu être lu ou écrit (erreur d&apos;entrée-sortie).</source>
        <translation>The disk could not be read or written (input/output error).</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas donné de raison.</source>
        <translation>The system gave no reason.</translation>
    </message>
    <message>
        <source>Raison donnée par le système : %1</source>
        <translation>Reason given by the system: %1</translation>
    </message>
</context>
<context>
    <name>TaggedFile</name>
    <message>
        <source>Erreur: le fichier se termine au milieu du nom d&apos;un enregistrement.</source>
        <translation>Error: the file ends in the middle of a record name.</translation>
    </message>
    <message>
        <source>Erreur: le fichier se termine au milieu de l&apos;enregistrement %1.</source>
        <translation>Error: the file ends in the middle of record %1.</translation>
    </message>
    <message>
        <source>Erreur: la signature « %1 » se termine avant « ! ».</source>
        <translation>Error: the signature “%1” ends before “!”.</translation>
    </message>
    <message>
        <source>Erreur: le nombre « %1 » de la signature « %2 » n&apos;est pas un nombre.</source>
        <translation>Error: the count “%1” in the signature “%2” is not a number.</translation>
    </message>
    <message>
        <source>Erreur: Type de donnée inconnu (%1)</source>
        <translation>Error: unknown data type (%1)</translation>
    </message>
    <message>
        <source>Erreur: le labyrinthe annoncé (%1 cellules) dépasse la limite de %2 cellules.</source>
        <translation>Error: the announced maze (%1 cells) exceeds the limit of %2 cells.</translation>
    </message>
</context>
<context>
    <name>Titre</name>
    <message>
        <source>Labyrinthe</source>
        <translation>Maze</translation>
    </message>
    <message>
        <source>Labyrinthe 1</source>
        <translation>Maze 1</translation>
    </message>
</context>
<context>
    <name>TitreWin</name>
    <message>
        <source>Titre:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Police:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Police</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Taille:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Couleur du titre</source>
        <translation>Title color</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Titrage</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Choisissez la couleur du titre.</source>
        <translation>Choose the color of the title.</translation>
    </message>
</context>
<context>
    <name>TrailPlayer</name>
    <message>
        <source>Bravo ! Sortie atteinte en %1 cases et %2 s.</source>
        <translation>Well done! Exit reached in %1 squares and %2 s.</translation>
    </message>
    <message>
        <source>Bravo ! Sortie atteinte en %1 case et %2 s.</source>
        <translation>Well done! Exit reached in %1 square and %2 s.</translation>
    </message>
    <message>
        <source>Mur</source>
        <translation>Wall</translation>
    </message>
</context>
<context>
    <name>Version1File</name>
    <message>
        <source>Ce fichier est trop court pour contenir un labyrinthe.</source>
        <translation>This file is too short to hold a maze.</translation>
    </message>
    <message>
        <source>Les dimensions indiquées par ce fichier sont incorrectes.</source>
        <translation>The dimensions this file gives are wrong.</translation>
    </message>
    <message>
        <source>Ce labyrinthe (%1 × %2 cases) est trop grand pour être ouvert.</source>
        <translation>This maze (%1 × %2 cells) is too large to be opened.</translation>
    </message>
</context>
<context>
    <name>WebpAnimation</name>
    <message>
        <source>l&apos;image serait trop grande pour le format WebP.</source>
        <translation>the picture would be too large for the WebP format.</translation>
    </message>
    <message>
        <source>la bibliothèque WebP n&apos;est pas celle attendue.</source>
        <translation>the WebP library is not the expected one.</translation>
    </message>
    <message>
        <source>mémoire insuffisante pour l&apos;animation.</source>
        <translation>not enough memory for the animation.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>meandrolith : %1</source>
        <translation>meandrolith: %1</translation>
    </message>
</context>
</TS>
