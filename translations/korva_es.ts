<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Consult_Form5Buttons</name>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_DetailGrid5Buttons</name>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5Buttons</name>
    <message>
        <source>Cria um novo registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fechar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Inclui um critério</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exclui o critério</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Campo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Operador</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Conteúdo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Iniciado por</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Finalizado por</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ativos</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Inativos</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TF_Single_Form5Buttons</name>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>korva::framework::FilterOperators</name>
    <message>
        <source>CONTENDO</source>
        <translation>CONTIENE</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>DENTRO DE</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>DIFERENTE</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>ENTRE</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>TERMINA CON</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>IGUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>EMPIEZA CON</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>MAYOR</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>MAYOR O IGUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>MENOR</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>MENOR O IGUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>NULO</translation>
    </message>
</context>
<context>
    <name>korva::framework::SearchOperators</name>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>korva::framework::TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_FiltroGlobal2</name>
    <message>
        <source>Campo</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Operador</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E/OU</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal</name>
    <message>
        <source>Erro no filtro!</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Informe uma das situações, "Ativo" ou "Inativo" !</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>korva::host::MainWindow</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Não foi possível carregar o módulo %1:
%2</source>
        <translation>No fue posible cargar el módulo %1:
%2</translation>
    </message>
    <message>
        <source>O módulo %1 não exporta as funções esperadas.</source>
        <translation>El módulo %1 no exporta las funciones esperadas.</translation>
    </message>
    <message>
        <source>Korva ERP</source>
        <translation>Korva ERP</translation>
    </message>
    <message>
        <source>&amp;Financeiro</source>
        <translation>&amp;Finanzas</translation>
    </message>
    <message>
        <source>Lançamento de &amp;Extrato Bancário</source>
        <translation>Registro de &amp;Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>Financeiro ▸ Lançamento de Extrato Bancário (Ctrl+E) abre o módulo.</source>
        <translation>Finanzas ▸ Registro de Extracto Bancario (Ctrl+E) abre el módulo.</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ExtratoBancario</name>
    <message>
        <source>Lançamento de Extrato Bancário</source>
        <translation>Lanzamiento de Extracto Bancario</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Desfazer I&amp;mportar</source>
        <translation>Deshacer I&amp;mportar</translation>
    </message>
    <message>
        <source>I&amp;mportar</source>
        <translation>I&amp;mportar</translation>
    </message>
    <message>
        <source>Importar Extrato Bancário</source>
        <translation>Importar Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Desfazer Conciliação</source>
        <translation>&amp;Deshacer Conciliación</translation>
    </message>
    <message>
        <source>Det&amp;alhes</source>
        <translation>Det&amp;alles</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Débito</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Crédito</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Dt Conciliação</source>
        <translation>Fecha Conciliación</translation>
    </message>
    <message>
        <source>Usuário Conciliação</source>
        <translation>Usuario Conciliación</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada o no pertenece a esta empresa! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Deseja desfazer a importação do arquivo de extrato bancário do dia : </source>
        <translation>¿Desea deshacer la importación del archivo de extracto bancario del día : </translation>
    </message>
    <message>
        <source>Exclusão do extrato bancário concluído! </source>
        <translation>¡Exclusión del extracto bancario concluida! </translation>
    </message>
    <message>
        <source>Deseja desfazer a conciliação?</source>
        <translation>¿Desea deshacer la conciliación?</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>