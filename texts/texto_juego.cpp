/*
 * Holds the game's texts as pairs of Spanish and English strings, next to one selected copy per
 * text that the screens read. At start-up the copies take the Spanish element; EstablecerIdioma
 * later walks the table from Entradas and overwrites each copy from its own pair.
 * AplicarIdiomaGuardado sits on top and passes on the language held by VariablesGlobales, so it
 * has to run before a screen binds its labels if that screen is to open in the saved language. All
 * of this is shared static state without locking, so switching the language and reading the copies
 * belong on one thread.
 */
#include "texts/texto_juego.h"

#include "state/variables_globales.h"

namespace rc {

// Definition order is initialisation order: the arrays first, then the
// selected copies taken from them.
TextoJuego::Textos TextoJuego::array_boton_nuevo_campeonato_de_rally = {
    "Nuevo campeonato de Rally",
    "New rally championship"};
// The main menu puts this pair on its championship button while the stored state is 1, and the
// pair above it while the state is 0 or 2. Both go to the same label, so a new wording of either
// has to fit the same button.
TextoJuego::Textos TextoJuego::array_boton_continuar_campeonato_de_rally = {
    "Continuar campeonato de Rally",
    "Continue rally championship"};
TextoJuego::Textos TextoJuego::array_boton_clasificacion_campeonato_de_rally = {
    "Clasificacion campeonato de Rally",
    "Rally championship classification"};
// Position carries the meaning: language 0 picks the first string and language 1 the second.
// Swapping the two still compiles, and would show "Exit" to a player who chose Spanish.
TextoJuego::Textos TextoJuego::array_boton_salir = {"Salir", "Exit"};
// This answer and the next one carry their "NO" or "SI" prefix inside the text, together with what
// the choice leads to. Nothing in the catalogue adds a prefix, so a reworded answer must keep its
// own.
TextoJuego::Textos TextoJuego::array_boton_no_reiniciar_campeonato_de_rally = {
    "NO - Volver a menu principal",
    "NOT - Back to main menu"};
TextoJuego::Textos TextoJuego::array_boton_si_reiniciar_campeonato_de_rally = {
    "SI - Reiniciar campeonato de rally",
    "YES - New rally championship"};
TextoJuego::Textos TextoJuego::array_boton_continuar = {"Continuar", "Continue"};
TextoJuego::Textos TextoJuego::array_boton_guardar_configuracion = {"Guardar configuracion", "Save setting"};
// Shared caption: the standings, language and circuit selection scripts each copy it into their
// main-menu label, so a new wording appears on all three screens.
TextoJuego::Textos TextoJuego::array_boton_menu_principal = {"Menu Principal", "Main Menu"};
TextoJuego::Textos TextoJuego::array_boton_abandonar = {"Abandonar", "Retire"};
// A bare label, like "Potencia" and "Peso" below: no unit or format placeholder is stored, so a
// value shown with it has to be supplied separately.
TextoJuego::Textos TextoJuego::array_velocidad_maxima = {"Velocidad maxima", "Top speed"};
TextoJuego::Textos TextoJuego::array_caja_cambios = {"Caja Cambios", "Gear Box"};
TextoJuego::Textos TextoJuego::array_potencia = {"Potencia", "Engine power"};
TextoJuego::Textos TextoJuego::array_peso = {"Peso", "Weight"};
// The main menu also uses this pair for its name button, which has no boton_ text of its own.
// Rewording it for another screen therefore changes that button too.
TextoJuego::Textos TextoJuego::array_nombre = {"Nombre", "Name"};
TextoJuego::Textos TextoJuego::array_posicion = {"Posicion", "Position"};
TextoJuego::Textos TextoJuego::array_modelo_monoplaza = {"Modelo coche", "Car model"};
TextoJuego::Textos TextoJuego::array_botones = {"Botones", "Buttons"};
TextoJuego::Textos TextoJuego::array_acelerometro = {"Acelerometro", "Accelerometer"};
TextoJuego::Textos TextoJuego::array_volante = {"Volante", "Steering wheel"};
// The ordinal sign lies outside ASCII. In UTF-8 the Spanish text has 13 characters but 14 bytes,
// so size() does not count the visible characters, and cutting the string at a byte index could
// split one of them.
TextoJuego::Textos TextoJuego::array_numero_vueltas = {"Nº de vueltas", "Number of laps"};
TextoJuego::Textos TextoJuego::array_final_carrera = {"Final!!", "Finish!!"};
TextoJuego::Textos TextoJuego::array_circuito = {"Circuito", "Circuit"};
TextoJuego::Textos TextoJuego::array_etapa = {"Etapa", "Stage"};
TextoJuego::Textos TextoJuego::array_cargando = {"Cargando...", "Loading..."};
TextoJuego::Textos TextoJuego::array_desarrollador_independiente = {
    "Desarrollador independiente",
    "Indie game developer"};
// This text and the two after it are stored as whole phrases because word order differs between
// the languages: "Experiencia total" puts the noun first, "Total EXP" puts it last. Gluing a
// translated noun to a translated adjective would not give both.
TextoJuego::Textos TextoJuego::array_experiencia = {"Experiencia", "EXP"};
TextoJuego::Textos TextoJuego::array_experiencia_ganada = {"Experiencia ganada", "EXP won"};
TextoJuego::Textos TextoJuego::array_experiencia_total = {"Experiencia total", "Total EXP"};
TextoJuego::Textos TextoJuego::array_descalificado_1 = {"Descalificado", "Disqualified"};
TextoJuego::Textos TextoJuego::array_descalificado_2 = {
    "Debes realizar 1 PitStop como minimo en carreras de 3,5 y 10 vueltas.",
    "Disqualified"};
TextoJuego::Textos TextoJuego::array_conectando = {"Conectando...", "Connecting..."};
TextoJuego::Textos TextoJuego::array_datos_recibidos = {"Datos recibidos!", "Data received!"};
TextoJuego::Textos TextoJuego::array_restaurar_configuracion = {"Restaurar", "Restore"};
// Line breaks are fixed by hand inside the strings. Here the Spanish text takes two lines and the
// English one a single line, so a label showing it cannot count on the same height in both
// languages.
TextoJuego::Textos TextoJuego::array_ayuda_direccion = {"Asistencia en la \ndireccion", "Steering Assist"};
TextoJuego::Textos TextoJuego::array_marcha = {"Marcha", "Gear"};
TextoJuego::Textos TextoJuego::array_tiempo = {"Tiempo", "Time"};
TextoJuego::Textos TextoJuego::array_puntuacion = {"Puntuacion", "Points"};
TextoJuego::Textos TextoJuego::array_puntuacion_total = {"Puntuacion total", "Total points"};
TextoJuego::Textos TextoJuego::array_proximamente = {"Proximamente", "Coming soon"};
// Both languages keep the same three-line shape, with "EXP x 2" alone on the first line. The
// pre-race script shows this text and the confirmation below it in two separate labels.
TextoJuego::Textos TextoJuego::array_info_ver_video = {
    "EXP x 2\nVea un anuncio y multiplique\nla experiencia al terminar la etapa",
    "EXP x 2\nWatch a video and multiply the experience\nat the end the stage"};
TextoJuego::Textos TextoJuego::array_experiencia_x2 = {"Doble experiencia activada", "OK - Double EXP"};
TextoJuego::Textos TextoJuego::array_boton_aceptar = {"Aceptar", "Accept"};
TextoJuego::Textos TextoJuego::array_boton_mas_info = {"Mas info", "More info"};
// Adjacent literals join into one string, so each language here is written as two pieces and only
// the comma separates Spanish from English. Dropping that comma would still compile: all four
// pieces would merge into element 0, and element 1 would be an empty string. An extra comma
// between two pieces gives three initialisers for an array of two, which the compiler rejects.
TextoJuego::Textos TextoJuego::array_texto_aviso_cookies = {
    "En esta aplicación se usan identificadores de dispositivo\npara personalizar el contenido y los anuncios."
    "\n\nAdemás, compartimos estos identificadores y\notra información sobre su dispositivo con nuestros\npartners de publicidad.",
    "In this application device identifiers\nare used to personalize content and ads."
    "\n\nWe also share these identifiers and\n other information on your device with our\nadvertising partners."};
// The Spanish text is two joined literals and the English text a single one; the comma alone marks
// the change of language. The 25 is plain text in both, not taken from any constant here, so a
// change to that number means editing both strings.
TextoJuego::Textos TextoJuego::array_informacion_escena_configuracion_monoplaza = {
    "Consigue fondos participando en los grandes premios\ny realiza mejoras en tu monoplaza."
    "\n\nHay 25 mejoras posibles que haran aumentar\nel rendimiento del coche.",
    "Get funds participating in the Grand Prix\nand performs improvements in your car.\n\nThere are 25 possible improvements that will increase\nthe performance of the car."};
TextoJuego::Textos TextoJuego::array_informacion_escena_configuracion_parrilla = {
    "Aqui puede editar los nombres de \nlos pilotos de la IA.\nTambien seleccionar el color de sus monoplazas.\n\n"
    "Recuerda que estan ordenados de\nmejor a peor piloto",
    "Here you can edit the names of\nthe pilots of the IA.\nAlso select the color of their cars.\n\n Recalls that are sorted from best\n to worst pilot."};
TextoJuego::Textos TextoJuego::array_informacion_escena_introducir_nombre_sesion = {
    "Introduce el nombre de tu piloto.\n\nEste es el que aparecera\nen el listado de la clasificacion",
    "Enter the name of your pilot.\n\n This is the one that will appear\n in the listing of the classification"};
TextoJuego::Textos TextoJuego::array_informacion_escena_listado_clasificacion = {
    "Esta es la clasificacion\ndel Campeonato del mundo en el que estas\nparticipando actualmente.",
    "This is the classification\n of the Championship of the world in which\nyou are currently participating."};
TextoJuego::Textos TextoJuego::array_informacion_escena_logros_y_estadisticas = {
    "Aqui se muestran tus estadisticas.\n\nCuantas mas carreras ganes,\nmejor sera la valoracion de tu piloto.",
    "Here is a list of all your statistics.\n\n The more races you win, \nthe better the valuation of your pilot."};
TextoJuego::Textos TextoJuego::array_informacion_escena_resumen_gp = {
    "Este es un resumen del gran premio\n que acabas de terminar.\n\nConseguiras mucho mas dinero para mejoras\n y reparaciones si terminas entre\nlos tres primeros.",
    "This is a summary of the Grand Prix\n that you just completed.\n\n You get more money for improvements\n and repairs if you end up between\n the first three."};
TextoJuego::Textos TextoJuego::array_informacion_escena_menu_circuitos = {
    "Selecciona un circuito para entrenar.\n\nPrueba diferentes tipos de neumaticos\npara ir comprobando su rendimiento y durabilidad\nen cada vuelta."
    "\n\nEl rendimiento y desgaste del neumatico\nen estos entrenamientos, esta configurado igual\n que en las carreras de 10 vueltas\ndel campeonato del mundo",
    "Select a circuit to train.\n\n Test different types of tires to go checking\n their performance and durability in each round.\n The performance and tire wear in these trainings,\n this configured the same as in the careers of\n 10 laps of the championship of the world."};
// The lap figures 20 and 10 are written into both translations as prose. Nothing here links them
// to the rules they describe, so they have to be kept in step by hand.
TextoJuego::Textos TextoJuego::array_informacion_escena_precarga = {
    "Aqui debes seleccionar el numero de vueltas del\nGran Premio.\n\nTen en cuenta que el rendimiento y desgaste\nde los neumaticos y gasolina en 20 vueltas,\nesta configurado para que sea la mitad,\nque en una carrera de 10 vueltas",
    "Here you have to select the number of turns of\n the Grand Prix.\n\n Keep in mind that the performance and wear\n of the tires and gasoline in 20 laps,\nthis configured to make it half that in a\n race 10 laps."};
// The five upgrade texts from here on share one sentence and differ in the part they name: engine,
// transmission, tyres, suspension and aerodynamics. Each is a complete entry, so rewording the
// sentence means five edits in each language.
TextoJuego::Textos TextoJuego::array_informacion_escena_mejoras_motor = {
    "Realiza mejoras en el motor de tu monoplaza\npara aumentar su rendimiento en carrera",
    "Performs improvements in the engine of your car,\n to increase their performance in the race."};
TextoJuego::Textos TextoJuego::array_informacion_escena_mejoras_transmision = {
    "Realiza mejoras en la transmision de tu monoplaza\npara aumentar su rendimiento en carrera",
    "Performs improvements in the transmission of your car,\n to increase their performance in the race."};
TextoJuego::Textos TextoJuego::array_informacion_escena_mejoras_neumaticos = {
    "Realiza mejoras en los neumaticos de tu monoplaza\npara aumentar su rendimiento en carrera",
    "Performs improvements in the tyres of your car,\n to increase their performance in the race."};
TextoJuego::Textos TextoJuego::array_informacion_escena_mejoras_suspension = {
    "Realiza mejoras en la suspension de tu monoplaza\npara aumentar su rendimiento en carrera",
    "Performs improvements in the suspension of your car,\n to increase their performance in the race."};
TextoJuego::Textos TextoJuego::array_informacion_escena_mejoras_aerodinamica = {
    "Realiza mejoras en la aerodinamica de tu monoplaza\npara aumentar su rendimiento en carrera",
    "Performs improvements in the aerodynamic of your car,\n to increase their performance in the race."};
TextoJuego::Textos TextoJuego::array_informacion_dinero_insuficiente = {
    "Dinero insuficiente\n\nConsigue mas dinero compitiendo\nen el Campeonato del Mundo",
    "Not enough money.\n\n Get more money competing\n in the World Championship"};
// Menu captions and titles beyond the original catalogue.
TextoJuego::Textos TextoJuego::array_boton_logros = {"Logros y estadisticas", "Trophies and statistics"};
// Used in two places: as the caption of the main menu's language button and as the title of the
// language screen.
TextoJuego::Textos TextoJuego::array_boton_idioma = {"Idioma", "Language"};
TextoJuego::Textos TextoJuego::array_boton_opciones_control = {"Controles", "Controls"};
TextoJuego::Textos TextoJuego::array_boton_acerca_de = {"Acerca de", "About"};
TextoJuego::Textos TextoJuego::array_titulo_promocion = {"Mas juegos", "More games"};
TextoJuego::Textos TextoJuego::array_titulo_aviso_privacidad = {"Aviso de privacidad", "Privacy notice"};
TextoJuego::Textos TextoJuego::array_titulo_seleccion_circuitos = {
    "Elige una etapa del campeonato",
    "Choose a championship stage"};
// Separate from the "SI - Reiniciar campeonato de rally" answer above, although the Spanish
// wording is close. Changing one leaves the other as it was.
TextoJuego::Textos TextoJuego::array_boton_reiniciar_campeonato = {"Reiniciar campeonato", "Restart championship"};
// The question stands alone, then a blank line made by the double "\n", then two lines saying what
// is erased and what is kept. Those two lines are a promise to the player, so they must match what
// the restart really does.
TextoJuego::Textos TextoJuego::array_pregunta_reiniciar_campeonato = {
    "¿Reiniciar el campeonato de Rally?\n\nSe borrarán los puntos y las etapas disputadas."
    "\nLa experiencia y los trofeos se conservan.",
    "Restart the rally championship?\n\nIts points and raced stages will be erased."
    "\nYour experience and trophies are kept."};
TextoJuego::Textos TextoJuego::array_campeonatos_ganados = {"Campeonatos ganados", "Championships won"};
TextoJuego::Textos TextoJuego::array_titulo_trofeos = {"Trofeos", "Trophies"};

// Must agree with the element the copies below start from. Starting this at 1 while they still
// read [0] would report English over Spanish texts until EstablecerIdioma ran. Being a constant,
// it is set before the strings are constructed.
int TextoJuego::indice_idioma = 0;

// Each copy is a string of its own, not a reference into the pair, so changing an array later has
// no effect here until EstablecerIdioma runs again. The order against statics defined in other
// source files is not guaranteed, so their initialisers should not read these copies.
std::string TextoJuego::boton_nuevo_campeonato_de_rally = array_boton_nuevo_campeonato_de_rally[0];
std::string TextoJuego::boton_continuar_campeonato_de_rally = array_boton_continuar_campeonato_de_rally[0];
std::string TextoJuego::boton_clasificacion_campeonato_de_rally = array_boton_clasificacion_campeonato_de_rally[0];
std::string TextoJuego::boton_salir = array_boton_salir[0];
std::string TextoJuego::boton_no_reiniciar_campeonato_de_rally = array_boton_no_reiniciar_campeonato_de_rally[0];
std::string TextoJuego::boton_si_reiniciar_campeonato_de_rally = array_boton_si_reiniciar_campeonato_de_rally[0];
std::string TextoJuego::boton_continuar = array_boton_continuar[0];
std::string TextoJuego::boton_guardar_configuracion = array_boton_guardar_configuracion[0];
// For example, this starts as "Menu Principal" and becomes "Main Menu" after EstablecerIdioma(1).
// The string object stays the same, so its address remains valid across the switch, while a
// pointer taken earlier from c_str() may not.
std::string TextoJuego::boton_menu_principal = array_boton_menu_principal[0];
std::string TextoJuego::boton_abandonar = array_boton_abandonar[0];
std::string TextoJuego::velocidad_maxima = array_velocidad_maxima[0];
std::string TextoJuego::caja_cambios = array_caja_cambios[0];
std::string TextoJuego::potencia = array_potencia[0];
std::string TextoJuego::peso = array_peso[0];
std::string TextoJuego::nombre = array_nombre[0];
std::string TextoJuego::posicion = array_posicion[0];
std::string TextoJuego::modelo_monoplaza = array_modelo_monoplaza[0];
std::string TextoJuego::botones = array_botones[0];
std::string TextoJuego::acelerometro = array_acelerometro[0];
std::string TextoJuego::volante = array_volante[0];
std::string TextoJuego::numero_vueltas = array_numero_vueltas[0];
std::string TextoJuego::final_carrera = array_final_carrera[0];
std::string TextoJuego::circuito = array_circuito[0];
std::string TextoJuego::etapa = array_etapa[0];
std::string TextoJuego::cargando = array_cargando[0];
std::string TextoJuego::desarrollador_independiente = array_desarrollador_independiente[0];
std::string TextoJuego::experiencia = array_experiencia[0];
std::string TextoJuego::experiencia_ganada = array_experiencia_ganada[0];
std::string TextoJuego::experiencia_total = array_experiencia_total[0];
std::string TextoJuego::descalificado_1 = array_descalificado_1[0];
std::string TextoJuego::descalificado_2 = array_descalificado_2[0];
std::string TextoJuego::conectando = array_conectando[0];
std::string TextoJuego::datos_recibidos = array_datos_recibidos[0];
std::string TextoJuego::restaurar_configuracion = array_restaurar_configuracion[0];
std::string TextoJuego::ayuda_direccion = array_ayuda_direccion[0];
std::string TextoJuego::marcha = array_marcha[0];
std::string TextoJuego::tiempo = array_tiempo[0];
std::string TextoJuego::puntuacion = array_puntuacion[0];
std::string TextoJuego::puntuacion_total = array_puntuacion_total[0];
std::string TextoJuego::proximamente = array_proximamente[0];
std::string TextoJuego::info_ver_video = array_info_ver_video[0];
std::string TextoJuego::experiencia_x2 = array_experiencia_x2[0];
std::string TextoJuego::boton_aceptar = array_boton_aceptar[0];
std::string TextoJuego::boton_mas_info = array_boton_mas_info[0];
std::string TextoJuego::texto_aviso_cookies = array_texto_aviso_cookies[0];
std::string TextoJuego::informacion_escena_configuracion_monoplaza = array_informacion_escena_configuracion_monoplaza[0];
std::string TextoJuego::informacion_escena_configuracion_parrilla = array_informacion_escena_configuracion_parrilla[0];
std::string TextoJuego::informacion_escena_introducir_nombre_sesion = array_informacion_escena_introducir_nombre_sesion[0];
std::string TextoJuego::informacion_escena_listado_clasificacion = array_informacion_escena_listado_clasificacion[0];
std::string TextoJuego::informacion_escena_logros_y_estadisticas = array_informacion_escena_logros_y_estadisticas[0];
std::string TextoJuego::informacion_escena_resumen_gp = array_informacion_escena_resumen_gp[0];
std::string TextoJuego::informacion_escena_menu_circuitos = array_informacion_escena_menu_circuitos[0];
std::string TextoJuego::informacion_escena_precarga = array_informacion_escena_precarga[0];
std::string TextoJuego::informacion_escena_mejoras_motor = array_informacion_escena_mejoras_motor[0];
std::string TextoJuego::informacion_escena_mejoras_transmision = array_informacion_escena_mejoras_transmision[0];
std::string TextoJuego::informacion_escena_mejoras_neumaticos = array_informacion_escena_mejoras_neumaticos[0];
std::string TextoJuego::informacion_escena_mejoras_suspension = array_informacion_escena_mejoras_suspension[0];
std::string TextoJuego::informacion_escena_mejoras_aerodinamica = array_informacion_escena_mejoras_aerodinamica[0];
std::string TextoJuego::informacion_dinero_insuficiente = array_informacion_dinero_insuficiente[0];
std::string TextoJuego::boton_logros = array_boton_logros[0];
std::string TextoJuego::boton_idioma = array_boton_idioma[0];
std::string TextoJuego::boton_opciones_control = array_boton_opciones_control[0];
std::string TextoJuego::boton_acerca_de = array_boton_acerca_de[0];
std::string TextoJuego::titulo_promocion = array_titulo_promocion[0];
std::string TextoJuego::titulo_aviso_privacidad = array_titulo_aviso_privacidad[0];
std::string TextoJuego::titulo_seleccion_circuitos = array_titulo_seleccion_circuitos[0];
std::string TextoJuego::boton_reiniciar_campeonato = array_boton_reiniciar_campeonato[0];
std::string TextoJuego::pregunta_reiniciar_campeonato = array_pregunta_reiniciar_campeonato[0];
std::string TextoJuego::campeonatos_ganados = array_campeonatos_ganados[0];
// A new text needs its pair and its selected copy declared in the class, both defined here with
// the pair first, and a line in Entradas. Without that last line it still compiles and shows
// Spanish, but a language switch passes it by.
std::string TextoJuego::titulo_trofeos = array_titulo_trofeos[0];

// Gives EstablecerIdioma one list to loop over instead of an assignment per text. Each entry holds
// pointers to the static pair and copy, not the strings themselves, so the list stays correct
// after any number of switches.
const std::vector<TextoJuego::Entrada>& TextoJuego::Entradas() {
// One name yields all three fields, so they cannot drift apart: RC_ENTRADA(peso) expands to
// Entrada{"peso", &array_peso, &peso}. The name view points at a string literal, which lives as
// long as the program. The macro relies on the array_ prefix, so a pair named differently would
// not compile here.
#define RC_ENTRADA(n) Entrada{#n, &array_##n, &n}
  // Built once, on the first call, and reused afterwards; the language guarantees that this first
  // initialisation is thread-safe. Taking addresses is valid whenever that call happens, because
  // the texts have static storage.
  static const std::vector<Entrada> entradas = {
      RC_ENTRADA(boton_nuevo_campeonato_de_rally),
      RC_ENTRADA(boton_continuar_campeonato_de_rally),
      RC_ENTRADA(boton_clasificacion_campeonato_de_rally),
      RC_ENTRADA(boton_salir),
      RC_ENTRADA(boton_no_reiniciar_campeonato_de_rally),
      RC_ENTRADA(boton_si_reiniciar_campeonato_de_rally),
      RC_ENTRADA(boton_continuar),
      RC_ENTRADA(boton_guardar_configuracion),
      RC_ENTRADA(boton_menu_principal),
      RC_ENTRADA(boton_abandonar),
      RC_ENTRADA(velocidad_maxima),
      RC_ENTRADA(caja_cambios),
      RC_ENTRADA(potencia),
      RC_ENTRADA(peso),
      RC_ENTRADA(nombre),
      RC_ENTRADA(posicion),
      RC_ENTRADA(modelo_monoplaza),
      RC_ENTRADA(botones),
      RC_ENTRADA(acelerometro),
      RC_ENTRADA(volante),
      RC_ENTRADA(numero_vueltas),
      RC_ENTRADA(final_carrera),
      RC_ENTRADA(circuito),
      RC_ENTRADA(etapa),
      RC_ENTRADA(cargando),
      RC_ENTRADA(desarrollador_independiente),
      RC_ENTRADA(experiencia),
      RC_ENTRADA(experiencia_ganada),
      RC_ENTRADA(experiencia_total),
      RC_ENTRADA(descalificado_1),
      RC_ENTRADA(descalificado_2),
      RC_ENTRADA(conectando),
      RC_ENTRADA(datos_recibidos),
      RC_ENTRADA(restaurar_configuracion),
      RC_ENTRADA(ayuda_direccion),
      RC_ENTRADA(marcha),
      RC_ENTRADA(tiempo),
      RC_ENTRADA(puntuacion),
      RC_ENTRADA(puntuacion_total),
      RC_ENTRADA(proximamente),
      RC_ENTRADA(info_ver_video),
      RC_ENTRADA(experiencia_x2),
      RC_ENTRADA(boton_aceptar),
      RC_ENTRADA(boton_mas_info),
      RC_ENTRADA(texto_aviso_cookies),
      RC_ENTRADA(informacion_escena_configuracion_monoplaza),
      RC_ENTRADA(informacion_escena_configuracion_parrilla),
      RC_ENTRADA(informacion_escena_introducir_nombre_sesion),
      RC_ENTRADA(informacion_escena_listado_clasificacion),
      RC_ENTRADA(informacion_escena_logros_y_estadisticas),
      RC_ENTRADA(informacion_escena_resumen_gp),
      RC_ENTRADA(informacion_escena_menu_circuitos),
      RC_ENTRADA(informacion_escena_precarga),
      RC_ENTRADA(informacion_escena_mejoras_motor),
      RC_ENTRADA(informacion_escena_mejoras_transmision),
      RC_ENTRADA(informacion_escena_mejoras_neumaticos),
      RC_ENTRADA(informacion_escena_mejoras_suspension),
      RC_ENTRADA(informacion_escena_mejoras_aerodinamica),
      RC_ENTRADA(informacion_dinero_insuficiente),
      RC_ENTRADA(boton_logros),
      RC_ENTRADA(boton_idioma),
      RC_ENTRADA(boton_opciones_control),
      RC_ENTRADA(boton_acerca_de),
      RC_ENTRADA(titulo_promocion),
      RC_ENTRADA(titulo_aviso_privacidad),
      RC_ENTRADA(titulo_seleccion_circuitos),
      RC_ENTRADA(boton_reiniciar_campeonato),
      RC_ENTRADA(pregunta_reiniciar_campeonato),
      RC_ENTRADA(campeonatos_ganados),
      RC_ENTRADA(titulo_trofeos),
  };
#undef RC_ENTRADA
  // Returned by const reference, so callers share the one table and cannot add or reorder entries.
  // The strings behind the pointers can still be written, which is what EstablecerIdioma depends
  // on.
  return entradas;
}

// Changes memory only: the index and the selected copies. It does not store the choice through
// VariablesGlobales, so a caller that wants the language kept for the next start has to save it as
// well.
void TextoJuego::EstablecerIdioma(int i) {
  // Reduces any number to a valid index: 0 gives 0, while 1, 7 and -1 all give 1. The array access
  // in the loop has no bounds check of its own, so it depends on this step coming first.
  indice_idioma = i == 0 ? 0 : 1;
  // Copies rather than moves, so both languages stay intact in the pair and the player can switch
  // back and forth. With index 1, the entry for peso assigns "Weight" to the selected copy and
  // leaves "Peso" in element 0.
  for (const Entrada& e : Entradas()) *e.seleccionado = (*e.textos)[static_cast<std::size_t>(indice_idioma)];
}

bool TextoJuego::AplicarIdiomaGuardado() {
  // Leaves before anything is changed, so the catalogue keeps the language it had, which is
  // Spanish if none was set earlier. The saved number is not read at all in this case.
  if (!VariablesGlobales::GetIdiomaEstablecido()) return false;
  const int idioma = VariablesGlobales::GetIdiomaSeleccionadoGuardado();
  // The range check matters because EstablecerIdioma turns every non-zero number into English. A
  // saved 5 would otherwise switch the game to English; here it is ignored and the current texts
  // stay.
  if (idioma == 0 || idioma == 1) EstablecerIdioma(idioma);
  // The result says that a language was confirmed, not that one was applied: a saved 5 also
  // returns true, so the caller does not ask the player again.
  return true;
}

}  // namespace rc
