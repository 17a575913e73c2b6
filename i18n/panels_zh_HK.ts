<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="A股市场">
        <source>A股市场</source>
        <translation>A股市場</translation>
    </message>
    <message id="个股详情">
        <source>个股详情</source>
        <translation>個股詳情</translation>
    </message>
    <message id="保存为模板">
        <source>保存为模板</source>
        <translation>保存為模板</translation>
    </message>
    <message id="修改自定义面板失败!!!">
        <source>修改自定义面板失败!!!</source>
        <translation>修改自定義面板失敗!!!</translation>
    </message>
    <message id="关闭工具箱">
        <source>关闭工具箱</source>
        <translation>關閉工具箱</translation>
    </message>
    <message id="关闭提示">
        <source>关闭提示</source>
        <translation>關閉提示</translation>
    </message>
    <message id="关闭磁吸">
        <source>关闭磁吸</source>
        <translation>關閉磁吸</translation>
    </message>
    <message id="列表">
        <source>列表</source>
        <translation>列表</translation>
    </message>
    <message id="删除自定义面板失败!!!">
        <source>删除自定义面板失败!!!</source>
        <translation>刪除自定義面板失敗!!!</translation>
    </message>
    <message id="删除面板会丢失该面板的所有数据，确定需要删除该面板吗？">
        <source>删除面板会丢失该面板的所有数据，确定需要删除该面板吗？</source>
        <translation>刪除面板會丟失該面板的所有數據，確定需要刪除該面板嗎？</translation>
    </message>
    <message id="小时钟">
        <source>小时钟</source>
        <translation>小時鐘</translation>
    </message>
    <message id="工具">
        <source>工具</source>
        <translation>工具</translation>
    </message>
    <message id="工具栏">
        <source>工具栏</source>
        <translation>工具欄</translation>
    </message>
    <message id="开启磁吸">
        <source>开启磁吸</source>
        <translation>開啟磁吸</translation>
    </message>
    <message id="开户引导">
        <source>开户引导</source>
        <translation>開戶引導</translation>
    </message>
    <message id="开通证券账户后即可使用面板">
        <source>开通证券账户后即可使用面板</source>
        <translation>開通證券賬戶後即可使用面板</translation>
    </message>
    <message id="您确定要永久删除自定义面板%1吗?">
        <source>您确定要永久删除自定义面板%1吗?</source>
        <translation>您確定要永久刪除自定義面板%1嗎?</translation>
    </message>
    <message id="您需要先开通%1账号才能使用该功能">
        <source>您需要先开通%1账号才能使用该功能</source>
        <translation>您需要先開通%1賬號才能使用該功能</translation>
    </message>
    <message id="报价">
        <source>报价</source>
        <translation>報價</translation>
    </message>
    <message id="操作失败！">
        <source>操作失败！</source>
        <translation>操作失敗！</translation>
    </message>
    <message id="显示工具箱">
        <source>显示工具箱</source>
        <translation>顯示工具箱</translation>
    </message>
    <message id="智能盯盘">
        <source>智能盯盘</source>
        <translation>智能盯盤</translation>
    </message>
    <message id="此名称已存在，请求重新输入。">
        <source>此名称已存在，请求重新输入。</source>
        <translation>此名稱已存在，請重新輸入。</translation>
    </message>
    <message id="相关性分析">
        <source>相关性分析</source>
        <translation>相關性分析</translation>
    </message>
    <message id="磁吸">
        <source>磁吸</source>
        <translation>磁吸</translation>
    </message>
    <message id="窝轮">
        <source>窝轮</source>
        <translation>窩輪</translation>
    </message>
    <message id="系统">
        <source>系统</source>
        <translation>系統</translation>
    </message>
    <message id="综合榜">
        <source>综合榜</source>
        <translation>綜合榜</translation>
    </message>
    <message id="自适应">
        <source>自适应</source>
        <translation>自適應</translation>
    </message>
    <message id="订单">
        <source>订单</source>
        <translation>訂單</translation>
    </message>
    <message id="账户">
        <source>账户</source>
        <translation>賬戶</translation>
    </message>
    <message id="通用">
        <source>通用</source>
        <translation>通用</translation>
    </message>
    <message id="面板保存">
        <source>面板保存</source>
        <translation>面板保存</translation>
    </message>
    <message id="首页">
        <source>首页</source>
        <translation>首頁</translation>
    </message>
    <message id="另存为模板">
        <source>另存为模板</source>
        <translation>另存為模板</translation>
    </message>
    <message id="新建标签页">
        <source>新建标签页</source>
        <translation>新建標籤頁</translation>
    </message>
    <message id="双击模板即可新建面板">
        <source>双击模板即可新建面板</source>
        <translation>雙擊模板即可新建面板</translation>
    </message>
    <message id="双击打开此模板">
        <source>双击打开此模板</source>
        <translation>雙擊打開此模板</translation>
    </message>
    <message id="空白页">
        <source>空白页</source>
        <translation>空白頁</translation>
    </message>
</context>
</TS>
