#pragma once
// Every translatable text of the game, in Spanish (index 0) and English
// (index 1), with a selected copy of each in the current language. Scripts
// bind their labels from the selected copies; EstablecerIdioma switches the
// whole catalogue at once. Labels already on screen keep their text until
// their scene binds them again.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class TextoJuego {
 public:
  TextoJuego() = delete;  // static state only

  using Textos = std::array<std::string, 2>;  // 0 Spanish, 1 English

  // Both languages of each text, in catalogue order.
  static Textos array_boton_nuevo_campeonato_de_rally;
  static Textos array_boton_continuar_campeonato_de_rally;
  static Textos array_boton_clasificacion_campeonato_de_rally;
  static Textos array_boton_salir;
  static Textos array_boton_no_reiniciar_campeonato_de_rally;
  static Textos array_boton_si_reiniciar_campeonato_de_rally;
  static Textos array_boton_continuar;
  static Textos array_boton_guardar_configuracion;
  static Textos array_boton_menu_principal;
  static Textos array_boton_abandonar;
  static Textos array_velocidad_maxima;
  static Textos array_caja_cambios;
  static Textos array_potencia;
  static Textos array_peso;
  static Textos array_nombre;
  static Textos array_posicion;
  static Textos array_modelo_monoplaza;
  static Textos array_botones;
  static Textos array_acelerometro;
  static Textos array_volante;
  static Textos array_numero_vueltas;
  static Textos array_final_carrera;
  static Textos array_circuito;
  static Textos array_etapa;
  static Textos array_cargando;
  static Textos array_desarrollador_independiente;
  static Textos array_experiencia;
  static Textos array_experiencia_ganada;
  static Textos array_experiencia_total;
  static Textos array_descalificado_1;
  static Textos array_descalificado_2;
  static Textos array_conectando;
  static Textos array_datos_recibidos;
  static Textos array_restaurar_configuracion;
  static Textos array_ayuda_direccion;
  static Textos array_marcha;
  static Textos array_tiempo;
  static Textos array_puntuacion;
  static Textos array_puntuacion_total;
  static Textos array_proximamente;
  static Textos array_info_ver_video;
  static Textos array_experiencia_x2;
  static Textos array_boton_aceptar;
  static Textos array_boton_mas_info;
  static Textos array_texto_aviso_cookies;
  static Textos array_informacion_escena_configuracion_monoplaza;
  static Textos array_informacion_escena_configuracion_parrilla;
  static Textos array_informacion_escena_introducir_nombre_sesion;
  static Textos array_informacion_escena_listado_clasificacion;
  static Textos array_informacion_escena_logros_y_estadisticas;
  static Textos array_informacion_escena_resumen_gp;
  static Textos array_informacion_escena_menu_circuitos;
  static Textos array_informacion_escena_precarga;
  static Textos array_informacion_escena_mejoras_motor;
  static Textos array_informacion_escena_mejoras_transmision;
  static Textos array_informacion_escena_mejoras_neumaticos;
  static Textos array_informacion_escena_mejoras_suspension;
  static Textos array_informacion_escena_mejoras_aerodinamica;
  static Textos array_informacion_dinero_insuficiente;
  // Menu captions and titles beyond the original catalogue.
  static Textos array_boton_logros;
  static Textos array_boton_idioma;
  static Textos array_boton_opciones_control;
  static Textos array_boton_acerca_de;
  static Textos array_titulo_promocion;
  static Textos array_titulo_aviso_privacidad;
  // Career screens
  static Textos array_titulo_seleccion_circuitos;
  static Textos array_boton_reiniciar_campeonato;
  static Textos array_pregunta_reiniciar_campeonato;
  static Textos array_campeonatos_ganados;
  static Textos array_titulo_trofeos;

  static int indice_idioma;  // 0 Spanish, 1 English

  // The selected copies, in the same order; Spanish until a language is set.
  static std::string boton_nuevo_campeonato_de_rally;
  static std::string boton_continuar_campeonato_de_rally;
  static std::string boton_clasificacion_campeonato_de_rally;
  static std::string boton_salir;
  static std::string boton_no_reiniciar_campeonato_de_rally;
  static std::string boton_si_reiniciar_campeonato_de_rally;
  static std::string boton_continuar;
  static std::string boton_guardar_configuracion;
  static std::string boton_menu_principal;
  static std::string boton_abandonar;
  static std::string velocidad_maxima;
  static std::string caja_cambios;
  static std::string potencia;
  static std::string peso;
  static std::string nombre;
  static std::string posicion;
  static std::string modelo_monoplaza;
  static std::string botones;
  static std::string acelerometro;
  static std::string volante;
  static std::string numero_vueltas;
  static std::string final_carrera;
  static std::string circuito;
  static std::string etapa;
  static std::string cargando;
  static std::string desarrollador_independiente;
  static std::string experiencia;
  static std::string experiencia_ganada;
  static std::string experiencia_total;
  static std::string descalificado_1;
  static std::string descalificado_2;
  static std::string conectando;
  static std::string datos_recibidos;
  static std::string restaurar_configuracion;
  static std::string ayuda_direccion;
  static std::string marcha;
  static std::string tiempo;
  static std::string puntuacion;
  static std::string puntuacion_total;
  static std::string proximamente;
  static std::string info_ver_video;
  static std::string experiencia_x2;
  static std::string boton_aceptar;
  static std::string boton_mas_info;
  static std::string texto_aviso_cookies;
  static std::string informacion_escena_configuracion_monoplaza;
  static std::string informacion_escena_configuracion_parrilla;
  static std::string informacion_escena_introducir_nombre_sesion;
  static std::string informacion_escena_listado_clasificacion;
  static std::string informacion_escena_logros_y_estadisticas;
  static std::string informacion_escena_resumen_gp;
  static std::string informacion_escena_menu_circuitos;
  static std::string informacion_escena_precarga;
  static std::string informacion_escena_mejoras_motor;
  static std::string informacion_escena_mejoras_transmision;
  static std::string informacion_escena_mejoras_neumaticos;
  static std::string informacion_escena_mejoras_suspension;
  static std::string informacion_escena_mejoras_aerodinamica;
  static std::string informacion_dinero_insuficiente;
  static std::string boton_logros;
  static std::string boton_idioma;
  static std::string boton_opciones_control;
  static std::string boton_acerca_de;
  static std::string titulo_promocion;
  static std::string titulo_aviso_privacidad;
  static std::string titulo_seleccion_circuitos;
  static std::string boton_reiniciar_campeonato;
  static std::string pregunta_reiniciar_campeonato;
  static std::string campeonatos_ganados;
  static std::string titulo_trofeos;

  // 0 selects Spanish, any other value English; copies every text.
  static void EstablecerIdioma(int i);

  // The language the player confirmed on the language screen, applied at
  // start-up. Returns false when none was confirmed (the caller then goes to
  // the language screen). A saved language other than 0 or 1 is confirmed
  // but leaves the catalogue as it is.
  static bool AplicarIdiomaGuardado();

  struct Entrada {
    std::string_view nombre;  // field name of the selected copy
    Textos* textos;
    std::string* seleccionado;
  };
  // Every text, in catalogue order.
  static const std::vector<Entrada>& Entradas();
};

}  // namespace rc
